#include "framework/qttranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace velmor {

bool installQtTranslations(QCoreApplication& app)
{
    // The calendars of the date boxes name months and days by the default locale, not by the
    // catalogue; the program's own texts fix their formats and do not follow it.
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina));
    // Owned by the application, so it lives exactly as long as the dialogs that use it.
    auto* translator = new QTranslator(&app);
    if (!translator->load(QLocale(QLocale::Spanish), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

} // namespace velmor
