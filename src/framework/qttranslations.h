#pragma once

class QCoreApplication;

namespace velmor {

// Qt's own dialogs (print, open, save) and the calendars of the date boxes speak Spanish: the
// default locale becomes Spanish and the Spanish catalogue of Qt is installed on the application
// from Qt's translations folder. False when the catalogue is not there; the dialogs then stay in
// English.
bool installQtTranslations(QCoreApplication& app);

} // namespace velmor
