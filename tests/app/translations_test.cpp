#include "app/translations.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace corvane::app {
namespace {

// The standard buttons of the toolkit's dialogs speak Portuguese.
TEST(ToolkitTranslations, DialogButtonsArePortuguese) {
    int argc = 1;
    char name[] = "app_tests";
    char* argv[] = {name, nullptr};
    QCoreApplication application(argc, argv);
    ASSERT_TRUE(installToolkitTranslations());
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Cancelar");
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Save"), "Salvar");
}

}  // namespace
}  // namespace corvane::app
