#pragma once

// The document form's applications tab (pending due items settled by the document, with their
// totals and the adjustment account), and its related-documents and vouchers lists, whose
// pending lines are pasted into the article grid.
#include "core/decimal.h"
#include "documents/docform/documentsection.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

class QGroupBox;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace velmor {

struct ArticleRow;
struct LineContext;

class GeneApplications final : public DocumentSection {
    Q_OBJECT
public:
    explicit GeneApplications(FrmGENE& form);

    void areaConfigured() override;
    void clearDocument() override;

    // The tabs' command handlers: a toolbar button's word, or the list's keys.
    void Apli_cmd(const QString& action);
    void Rela_cmd(const QString& action);
    void Vouc_cmd(const QString& action);
    // The entry panels' accept (true) and cancel buttons.
    void Apli_pnl(bool accept);
    void Rela_pnl(bool accept);
    void Vouc_pnl(bool accept);
    // Cancels the entry panel left open, if any (Esc, F12, the document's accept).
    bool cancelPanel();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // One tab: its frame, toolbar, list, entry panel with its fields and field frames.
    struct Family {
        QString prefix;
        QGroupBox* frame = nullptr;
        QToolBar* bar = nullptr;
        QTreeWidget* lvw = nullptr;
        QGroupBox* act = nullptr;
        QVector<QLineEdit*> dat;
        QVector<QGroupBox*> frm;
        QPushButton* ok = nullptr;
        QPushButton* nok = nullptr;
        std::function<void(const QString&)> command;
        std::function<void(int)> search;
        std::function<void(int)> leave;
        std::function<void()> accept;
    };
    void build(Family& f, QWidget* page, const QString& frameName, const QString& caption, const QString& spec,
               const QStringList& words, const QList<QPair<int, QString>>& fields, int count);
    void openPanel(Family& f, const QString& action, bool empty, const QList<int>& fields);
    // A line of the list from its columns: a new one (unchecked, the panel's first `emptied`
    // fields emptied) or the current one rewritten.
    void putLine(Family& f, const QString& mode, const QStringList& columns, qsizetype emptied = -1);
    // The panel's line into the list, when the fields `required` hold text and the panel adds or
    // changes a line: `write` puts it for the action, `after` brings what it carries into the grid.
    void acceptLine(Family& f, const QList<int>& required, const std::function<void(const QString&)>& write,
                    const std::function<void()>& after);
    // The panel closed: its line accepted, or the panel cancelled.
    void closePanel(Family& f, bool accept);
    void listKey(Family& f, int key);
    void doubleClick(Family& f, int keyColumn);
    bool documentEditing(bool alsoIniciar) const;

    // Applications.
    void Apli_bus(int index);
    void Apli_ing(int index);
    void Apli_ace();
    void Apli_ren(const QString& mode, const QStringList& columns);
    void Apli_rec(); // the application totals recomputation, its figures shown at the end
    void Apli_peg();
    void Apli_ver();
    void Cuen_ajus_foc();
    void Cuen_ajus_ing();
    bool ownDocument(int test) const;
    QString appliedCode() const;

    // Related documents.
    void Rela_bus(int index);
    void Rela_ing(int index);
    void Rela_ace();
    void Rela_peg(int key);
    void Rela_peg_arti();
    void Rela_exis();
    void removeGridLines(int column, const QString& value);

    // Vouchers.
    void Vouc_bus(int index);
    void Vouc_ing(int index);
    void Vouc_ace();
    void Vouc_peg_arti();

    // The form's controls, by name.
    QString text(const QString& name) const;
    void setText(const QString& name, const QString& value);
    int number(const QString& name) const;
    QTableWidget* grid() const;
    LineContext context() const;
    ArticleRow defaultLine(const Decimal& quantity, const Decimal& price) const;
    QList<int> listKeys(const Family& f, int column) const;
    static void check(QTreeWidgetItem* item);

    Family apli_, rela_, vouc_;
    QLineEdit* Apli_trb_debe = nullptr;
    QLineEdit* Apli_trb_habe = nullptr;
    QLineEdit* Apli_trb_dife = nullptr;
    QLineEdit* Cuen_trb_ajus = nullptr;
    QLineEdit* Nomb_trb_ajus = nullptr;
};

} // namespace velmor
