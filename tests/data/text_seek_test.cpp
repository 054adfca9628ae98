// Seeks with the program's Unicode text against keys stored as
// Windows-1252 bytes.
#include "data/catalogue.h"
#include "data/catalogue_files.h"
#include "data/text_seek.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>

namespace corvane::data {
namespace {

class TextSeekTest : public ::testing::Test {
protected:
    void SetUp() override {
        ws.settings().deletedHidden = true;
        CRIA_ARQUIVOS(ws, dir.path().string(), kProgramVersion, [](const std::string&) {});
        OPEN_FILES(ws, {"ITE"}, "", dir.path().string());
        engine::WorkArea& items = *ws.area("ITE");
        int code = 0;
        for (const char* name : {"Pá de lixo", "Pé de cabra", "Pão", "Maçã", "Mação", "Botões",
                                 "ÇAPA", "Ímã", "Pedra"}) {
            ASSERT_TRUE(items.append());
            items.putText("ITE_Codigo", std::to_string(++code));
            items.putText("ITE_Desc", name);
            items.commit();
            items.unlock();
        }
        items.setOrder(2);
    }

    test::TempDir dir;
    engine::Workspace ws;
};

TEST_F(TextSeekTest, AccentedKeysFindTheirOwnRecords) {
    engine::WorkArea& items = *ws.area("ITE");
    struct Case {
        const char* typed;
        bool soft;
        bool found;
        const char* landsOn;  // "" for end of file
    } cases[] = {
        {"Pé", false, true, "Pé de cabra"},
        {"Pá", false, true, "Pá de lixo"},
        {"Pã", false, true, "Pão"},
        {"Maç", false, true, "Maçã"},
        {"Maçã", false, true, "Maçã"},
        {"Maçõ", true, false, "Pedra"},        // õ sorts after ã: the next key
        {"Mação", false, true, "Mação"},
        {"Botõ", false, true, "Botões"},
        {"ÇA", false, true, "ÇAPA"},
        {"Í", false, true, "Ímã"},
        {"PÉ", false, false, ""},              // capitals are other bytes
        {"PÉ", true, false, "Pá de lixo"},     // É (0xC9): after "Pe", before "Pá" (0xE1)
        {"pé", true, false, "ÇAPA"},           // small p: after every "P", before Ç (0xC7)
        {"Pő", true, false, "Pedra"},          // ő has no byte: sought as "P?"
    };
    for (const Case& c : cases) {
        EXPECT_EQ(seekText(items, c.typed, c.soft), c.found) << c.typed;
        EXPECT_EQ(items.eof() ? std::string() : items.text("ITE_Desc"), c.landsOn) << c.typed;
    }
}

TEST_F(TextSeekTest, WholeKeysMatchOnlyIdenticalTexts) {
    engine::WorkArea& items = *ws.area("ITE");
    EXPECT_TRUE(seekWhole(items, "Maçã", 50));
    EXPECT_EQ(items.text("ITE_Desc"), "Maçã");
    EXPECT_FALSE(seekWhole(items, "Maç", 50));
    EXPECT_FALSE(seekWhole(items, "maçã", 50));
    EXPECT_TRUE(seekWhole(items, "Pão" + std::string(60, ' '), 50));  // cut to the field
}

TEST(TextSeek, WhatATableCannotHoldIsNamedAndStoredAsQuestionMarks) {
    EXPECT_EQ(unstorable("Ação €5 “já” – ok?"), U"");
    EXPECT_EQ(unstorable("Łódź ő ő → ok"), U"Łźő→");
    EXPECT_EQ(asStored("Łódź → ção"), "?ód? ? ção");
}

}  // namespace
}  // namespace corvane::data
