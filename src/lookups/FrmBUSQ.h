#pragma once

#include "framework/form.h"

#include <QPointer>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QTreeWidget;

namespace velmor {

// The search window behind the "+" key of code fields: the rows of a built-in search (or of
// the caller's template) that hold the typed phrase; the first column of the row picked goes
// back into the field that asked, the origin.
class FrmBUSQ final : public Form {
    Q_OBJECT
public:
    FrmBUSQ();
    ~FrmBUSQ() override;

    // Prepares a window for the modal opening (the caller has written Tipo_trb and Filt_trb).
    void Busq_mue(QWidget* origin);
    // Opens a new window beside the form, without waiting.
    static void Edga_mue(const QString& type, QWidget* origin, const QString& filter);
    // Opens a new window and returns once it has closed.
    static void searchModal(const QString& type, QWidget* origin, const QString& filter);

    // The search engine: an empty phrase is the activation step (title and columns, no rows);
    // otherwise the phrase as typed, "*" standing for any run of characters.
    void Nedga_mue(const QString& phrase);
    // Each activation: an empty list and an empty phrase.
    void Form_Activate();
    // A search with the phrase box's text (Enter, F5, "Actualizar").
    void Busq_run(bool fromBar);

signals:
    void closed();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void command(const QString& word);
    void pick();
    void leave();
    void fill(Recordset& rs);
    // Giving the origin back, however the window ends.
    void finish();
    bool idle() const;

    QPointer<QWidget> origin_;
    bool tabAfter_ = false;
    bool closing_ = false;

    QLineEdit* tipo_;
    QLineEdit* filt_;
    QCheckBox* nuevo_;
    QLineEdit* esta_;
    QTreeWidget* list_;
    QGroupBox* frasFrm_;
    QLineEdit* fras_;
    QCheckBox* ampl_;
    QCheckBox* anul_;
};

} // namespace velmor
