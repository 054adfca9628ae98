/*
 * Installs Qt's own pt_BR translation file, taken from the toolkit's translations path.
 */
#include "app/translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace corvane::app {

bool installToolkitTranslations() {
    // Parented to the application so it lives as long as the application does; deleted at once
    // when loading fails.
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(QStringLiteral("qtbase_pt_BR"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

}  // namespace corvane::app
