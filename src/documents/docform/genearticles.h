#pragma once

// The document form's article lines: page 0's grid, its command bar, the line panel with its
// batch grid, the stock panel and the structured entry of an article code.
#include "documents/docform/documentsection.h"
#include "documents/docform/logic/articlelines.h"

#include <QList>
#include <QPointer>

#include <functional>
#include <optional>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QToolBar;
class QTreeWidget;
class QKeyEvent;

namespace velmor {

// The row writer: the line goes in as a new row ("Nuevo" or an empty mode, which also empties
// the panel's fields 0 to 14 of the grid's form), an inserted one ("Insertar", at the current
// row) or over the current row (any other mode); the row written becomes the current one. The
// invoicing of liquidations adds its lines through it, then calls Tota_cal("N").
void Arti_ren(QTableWidget* grid, const QString& mode, const ArticleRow& line);
// The lines of the grid, cells by column.
QList<QStringList> Arti_fil(const QTableWidget* grid);
// Empties the value detail of the form (its values were entered against the former total).
void Vaco_vac(FrmGENE& form);

class GeneArticles final : public DocumentSection {
    Q_OBJECT
public:
    explicit GeneArticles(FrmGENE& form);

    // A command of the article bar, the grid's keys and double click.
    void Arti_cmd(const QString& word);
    // Completes and checks a panel field as it is left.
    void Arti_ing(int index);
    // Writes the panel's line into the grid (or one line per component of its structure).
    void Arti_ace();
    // The panel's " V" and "X".
    void Arti_acc(bool accept);
    // The header reactions: price list, warehouses, market.
    void List_cam();
    void Almp_cam();
    void Alms_cam();
    void Merc_cam();
    // The stock panel of the document's articles.
    void Exis_mue();
    // The structured entry: opened, narrowed after combo i, the article found, closed.
    void Cart_abr();
    void Cart_red(int index);
    void Cart_bus();
    void Cart_cer();

    void areaConfigured() override;
    void clearDocument() override;
    void loadDocument(int key) override;
    // The document's own rule for the lines' quantity, whatever the line in the panel locks.
    bool quantityShut() const { return areaShut_.quantity; }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void openPanel(const QString& word);
    void lockLine(const LineLocks& locks);
    void deleteLines();
    void endStep();
    void pasteEntity();
    void pasteStock();
    void pasteSheet();
    void openWindow(const QString& word);
    void proposeOnEntry(int index);
    void search(int index, int keyCode);
    void storeReaction(bool main);
    bool routeKey(QKeyEvent* k);
    bool gridKey(QKeyEvent* k);
    bool traceKey(QKeyEvent* k);
    bool editingDocument() const;
    QString barAction() const;
    // The grid row the panel was opened on ("Abrir"), or -1.
    int openedRow() const;
    // What an opened line is measured against when its article or quantity is set back: the article,
    // quantity and cost it was saved with, or, for a line not saved yet, what its row holds.
    struct HeldLine {
        QString key, quantity, cost;
    };
    HeldLine heldLine(int row) const;
    // The cost the program put in the row's cost box when it was last written, if the box held it.
    std::optional<QString> broughtCost(int row) const;
    // Gives the line opened on the row the cost of the article and the quantity its boxes hold: at
    // the row's it costs what the row holds, at the ones it was saved with what it posted, however
    // often it was opened meanwhile, and at any other what its list says (listed). A cost typed by
    // hand since the program last gave one stays the user's, unless the article or quantity moves
    // to one the line holds no cost for.
    void costOpened(int row, const std::function<QString()>& listed);
    // The list's cost of the line's article now, as the cost box shows it.
    QString listCost() const;

    QToolBar* Arti_bar = nullptr;
    QTableWidget* Arti_hoj_comp = nullptr;
    QGroupBox* Arti_act = nullptr;
    QList<QLineEdit*> Arti_dat;
    QList<QGroupBox*> Arti_frm; // by the index of their first field; null where none
    QGroupBox* Arti_frm_traz = nullptr;
    QTableWidget* Arti_hoj_traz = nullptr;
    QPushButton* Arti_acc_ok = nullptr;
    QPushButton* Arti_acc_nok = nullptr;
    QPushButton* Arti_acc_Cpnt = nullptr;
    QPushButton* Arti_acc_estr = nullptr;
    QLabel* Adic_lbl = nullptr;
    QGroupBox* Egen_frm = nullptr;
    QTreeWidget* Egen_lvw = nullptr;
    QTreeWidget* Tgen_lvw = nullptr;
    QGroupBox* Cart_frm = nullptr;
    QList<QComboBox*> Cart_cbx; // 0 the hidden template, 1 to n loaded while open
    QPushButton* Cart_acc_ok = nullptr;
    QPushButton* Cart_acc_nok = nullptr;
    QList<QPointer<QComboBox>> wired_;
    LineLocks areaShut_; // the line's boxes the document's area shuts
    // The cost an opened line's cost box was last given (its list's, its row's or the one it was
    // saved with; none when it was opened on a cost the program did not give): while the box still
    // holds it, the article or quantity set back gives the line the cost it had there. Its row
    // keeps it through "V".
    std::optional<QString> listCost_;
};

} // namespace velmor
