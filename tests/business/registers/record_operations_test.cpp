// The record operations on shared tables, without any screen: what is
// written, what another station's lock prevents, and the order kept.
#include "business/registers/record_operations.h"
#include "support/station_folder.h"

#include <gtest/gtest.h>

namespace corvane::registers {
namespace {

using engine::WorkArea;

class RecordOperationsTest : public ::testing::Test {
protected:
    void SetUp() override {
        here.station.openFiles({"GRI", "PER"});
        for (const auto& [code, desc] : {std::pair{"0001", "Pá de lixo"}, {"0002", "Pé de cabra"}})
            ASSERT_EQ(appendRecord(table("GRI"),
                                   [&](WorkArea& r) {
                                       return r.putText("GRI_Codigo", code) &&
                                              r.putText("GRI_Desc", desc);
                                   }),
                      Outcome::Done);
        table("GRI").setOrder(2);
    }

    WorkArea& table(const char* alias) { return *here.station.areas.area(alias); }

    // Another station's view of the table: "code=description;" by code.
    std::string rows(const char* file, const char* codeField, const char* otherField) {
        engine::Workspace other;
        other.settings().deletedHidden = true;
        other.use(station.dir.file(file));
        WorkArea& a = *other.current();
        std::string out;
        for (a.goTop(); !a.eof(); a.skip())
            out += a.text(codeField) + "=" + a.text(otherField) + ";";
        return out;
    }

    test::OwnStation here;
    test::StationFolder& station = here.folder;
};

TEST_F(RecordOperationsTest, FindChangeAndDeleteByTheProgramsText) {
    WorkArea& gri = table("GRI");
    EXPECT_TRUE(exists(gri, 2, QStringLiteral("Pé")));
    EXPECT_FALSE(exists(gri, 2, QStringLiteral("Pó")));
    EXPECT_EQ(changeRecord(gri, 1, QStringLiteral("0002"),
                           [](WorkArea& r) { return r.putText("GRI_Desc", "Pé de cabra grande"); }),
              Outcome::Done);
    EXPECT_EQ(gri.text("GRI_Codigo"), "0002");  // stands on the record written
    EXPECT_EQ(changeRecord(gri, 1, QStringLiteral("0009"), [](WorkArea&) { return true; }),
              Outcome::NotFound);
    EXPECT_EQ(deleteRecord(gri, 1, QStringLiteral("0001")), Outcome::Done);
    EXPECT_TRUE(gri.deleted());
    EXPECT_EQ(gri.indexOrd(), 2);  // the order the caller had
    EXPECT_EQ(rows("GRI00", "GRI_Codigo", "GRI_Desc"), "0002=Pé de cabra grande;");
}

TEST_F(RecordOperationsTest, ARecordLockedElsewhereIsLeftAlone) {
    engine::Workspace other;
    other.use(station.dir.file("GRI00"));
    other.current()->goTop();
    ASSERT_TRUE(other.current()->rlock());
    WorkArea& gri = table("GRI");
    EXPECT_EQ(changeRecord(gri, 1, QStringLiteral("0001"),
                           [](WorkArea& r) { return r.putText("GRI_Desc", "Outro"); }),
              Outcome::Locked);
    EXPECT_EQ(deleteRecord(gri, 1, QStringLiteral("0001")), Outcome::Locked);
    EXPECT_TRUE(gri.lockedRecords().empty());
    EXPECT_EQ(rows("GRI00", "GRI_Codigo", "GRI_Desc"), "0001=Pá de lixo;0002=Pé de cabra;");
}

// A new code is claimed by one station at a time: while another station is
// giving a record its code, the claim waits and then gives up; once it is
// done, the claim holds until the new record is written.
TEST_F(RecordOperationsTest, ANewCodeIsClaimedByOneStationAtATime) {
    WorkArea& gri = table("GRI");
    {
        engine::Workspace other;
        other.use(station.dir.file("GRI00"));
        ASSERT_TRUE(other.current()->flock());
        EXPECT_EQ(NewCodeClaim(gri).outcome(), Outcome::Locked);
    }
    engine::Workspace other;
    other.use(station.dir.file("GRI00"));
    {
        const NewCodeClaim claim(gri);
        ASSERT_EQ(claim.outcome(), Outcome::Done);
        EXPECT_FALSE(other.current()->flock());
        EXPECT_EQ(appendRecord(gri, [](WorkArea& r) { return r.putText("GRI_Codigo", "0003"); }),
                  Outcome::Done);
    }
    EXPECT_TRUE(other.current()->flock());
}

TEST_F(RecordOperationsTest, DeletingEveryRecordOfAKeyLeavesTheOthers) {
    WorkArea& per = table("PER");
    for (const char* user : {"0001", "0002", "0001", "0010"})
        appendRecord(per, [&](WorkArea& r) {
            return r.putText("PER_CodUSU", user) && r.putText("PER_CodMOD", "1.1");
        });
    EXPECT_EQ(deleteEvery(per, 1, QStringLiteral("0001")), Outcome::Done);
    EXPECT_EQ(rows("PER00", "PER_CodUSU", "PER_CodMOD"), "0002=1.1;0010=1.1;");
    EXPECT_FALSE(per.eof());  // back at the first record, no limits left
    EXPECT_EQ(per.ordKeyCount(), 4);

    engine::Workspace other;
    other.use(station.dir.file("PER00"));
    other.current()->goTo(2);  // 0002's record
    ASSERT_TRUE(other.current()->rlock());
    EXPECT_EQ(deleteEvery(per, 1, QStringLiteral("0002")), Outcome::Locked);
    EXPECT_EQ(rows("PER00", "PER_CodUSU", "PER_CodMOD"), "0002=1.1;0010=1.1;");
}

}  // namespace
}  // namespace corvane::registers
