#pragma once

class QCoreApplication;

namespace velmor {

// Qt's own dialogs (print, open, save) speak Spanish: the Spanish catalogue of Qt is installed
// on the application from Qt's translations folder. False when it is not there; the dialogs
// then stay in English and nothing else changes.
bool installQtTranslations(QCoreApplication& app);

} // namespace velmor
