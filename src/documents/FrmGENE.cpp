/*
 * Builds the frame of the document form and takes a snapshot of its controls. The constructor
 * makes the hidden parameter labels and the tab pages first, then the sections, which receive the
 * form and can reach what already exists. vista() later walks every child widget and sorts its
 * content by object name into fields, lists and tags, so a control takes part simply by having a
 * name.
 */
#include "documents/FrmGENE.h"

#include "documents/documentsection.h"
#include "framework/actions.h"
#include "framework/combos.h"
#include "framework/vocabulary.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace velmor {

// The form is the QObject parent, so Qt deletes the section with it and the form's list holds
// plain pointers. That happens in the base class destructor, after the form's own members are
// gone: a section's destructor must not use them.
DocumentSection::DocumentSection(FrmGENE& form) : QObject(&form), form_(form) {}

namespace {

// A label that is never shown and serves as a named store of text: others find it by name, and
// vista() records it like any other label.
QLabel* carrier(QWidget* parent, const QString& name)
{
    auto* label = Ctrl_new<QLabel>(parent, name);
    label->hide();
    return label;
}

// Only top-level items are read, and column 0 is included, so a cell's index in the row equals its
// column in the list.
docwriters::Rows treeRows(const QTreeWidget* list)
{
    docwriters::Rows rows;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = list->topLevelItem(i);
        QStringList cells;
        for (int c = 0; c < list->columnCount(); ++c)
            cells << item->text(c);
        rows << cells;
    }
    return rows;
}

docwriters::Rows gridRows(const QTableWidget* grid)
{
    docwriters::Rows rows;
    for (int r = 0; r < grid->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < grid->columnCount(); ++c) {
            // QTableWidget returns null for a cell that was never given an item; an empty string
            // takes its place so that later cells keep their column index.
            const QTableWidgetItem* item = grid->item(r, c);
            cells << (item ? item->text() : QString());
        }
        rows << cells;
    }
    return rows;
}

} // namespace

FrmGENE::FrmGENE() : Form(QStringLiteral("FrmGENE"), QStringLiteral("FORMULARIO MULTIPROPÓSITO"))
{
    setStretch(QStringLiteral("VH"));
    Arma_bar({Act::Nuevo, Act::Abrir, Act::Autorizar, Act::Ver, Act::Sep, Act::Anular, Act::Eliminar, Act::Sep,
              Act::Imprimir, Act::VistaPreliminar, Act::Enviar, Act::Exportar, Act::Sep, Act::Aceptar});

    QGroupBox* para = Fram_new(this, QStringLiteral("Para_frm"), QStringLiteral("Parámetros"));
    new QVBoxLayout(para);
    para->hide();
    Atcm_fij = carrier(para, QStringLiteral("Atcm_fij"));
    Sucu_fij = carrier(para, QStringLiteral("Sucu_fij"));
    Pant_fij = carrier(para, QStringLiteral("Pant_fij"));
    Clav_fij_form = carrier(para, QStringLiteral("Clav_fij_form"));

    Grid grid(Datos());
    Detalle = grid.add<QTabWidget>(QStringLiteral("Detalle"), 1, 0, 1, 2);
    const QStringList captions = {QStringLiteral("Artículos"), QStringLiteral("Valores / Aplicación"),
                                  QStringLiteral("Vencimientos"), QStringLiteral("Adicionales"),
                                  QStringLiteral("Contables")};
    // The names carry the index, from "Detalle_page(0)" to "Detalle_page(4)", and Detalle_page()
    // looks pages up by position. Reordering the captions therefore changes both what a name and
    // what an index refers to.
    for (int i = 0; i < captions.size(); ++i)
        Page_add(Detalle, QStringLiteral("Detalle_page(%1)").arg(i), captions[i]);
    Detalle_Adicional = Ctrl_new<QTabWidget>(Detalle_page(3), QStringLiteral("Detalle_Adicional"));
    Page_add(Detalle_Adicional, QStringLiteral("Adicional_page(0)"), QStringLiteral("Principales"));
    Page_add(Detalle_Adicional, QStringLiteral("Adicional_page(1)"),
             QStringLiteral("Detalles / Mensajería / Características"));

    // Must stay last, after the pages exist. The order of this list is the order sections() gives.
    for (auto* make : {Gene_head, Gene_arti, Gene_venc, Gene_valo, Gene_apli, Gene_cont, Gene_acep})
        sections_ << make(*this);
}

FrmGENE::~FrmGENE() = default;

// QTabWidget::widget returns null for an index out of range.
QWidget* FrmGENE::Detalle_page(int index) const { return Detalle->widget(index); }

QWidget* FrmGENE::Adicional_page(int index) const { return Detalle_Adicional->widget(index); }

DocumentView FrmGENE::vista() const
{
    DocumentView view;
    view.fields.insert(QStringLiteral("Comm_bar"), action());
    // findChildren searches the whole tree, so controls nested in tabs and frames are found as
    // well.
    for (const QWidget* w : findChildren<QWidget*>()) {
        const QString name = w->objectName();
        if (name.isEmpty())
            continue;
        // Tags are kept apart from the content, so a widget of a kind not handled below still has
        // its tag recorded.
        const QVariant tag = w->property("Tag");
        if (tag.isValid())
            view.tags.insert(name, tag.toString());
        // None of these classes derives from another, so the order of the tests does not matter. A
        // combo gives its code, not the text shown, and a checkable button gives "1" or "0"; plain
        // push buttons are left out. A new kind of input, such as a spin box, needs its own branch
        // or its value will be missing from the snapshot.
        if (const auto* box = qobject_cast<const QLineEdit*>(w))
            view.fields.insert(name, box->text());
        else if (const auto* label = qobject_cast<const QLabel*>(w))
            view.fields.insert(name, label->text());
        else if (const auto* combo = qobject_cast<const QComboBox*>(w))
            view.fields.insert(name, Codi_cbx(combo).text());
        else if (const auto* date = qobject_cast<const QDateEdit*>(w))
            view.fields.insert(name, date->text());
        else if (const auto* text = qobject_cast<const QTextEdit*>(w))
            view.fields.insert(name, text->toPlainText());
        else if (const auto* button = qobject_cast<const QAbstractButton*>(w); button && button->isCheckable())
            view.fields.insert(name, button->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
        else if (const auto* grid = qobject_cast<const QTableWidget*>(w))
            view.lists.insert(name, gridRows(grid));
        else if (const auto* list = qobject_cast<const QTreeWidget*>(w))
            view.lists.insert(name, treeRows(list));
    }
    return view;
}

} // namespace velmor
