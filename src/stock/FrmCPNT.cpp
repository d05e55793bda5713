/*
 * Builds the point query window of one article and fills its panels from queries. Finishing an
 * edit in the code box runs Arti_vld, which looks up the name, stores the article's key in the
 * hidden Arti_rgx and calls Cpnt_crg to reload the panels. The lists are queried by that stored
 * key, not by the typed code, so it has to be written before they load. A change of tab refills
 * only its own list, and the key of the current page picks the variant of the query.
 */
#include "stock/FrmCPNT.h"

#include "core/values.h"
#include "documents/articleopener.h"
#include "documents/docform/recordopening.h"
#include "documents/masters/doctypelookups.h"
#include "framework/activity.h"
#include "framework/combos.h"
#include "framework/listviews.h"
#include "framework/lookups.h"
#include "framework/queryframes.h"
#include "framework/startparams.h"
#include "framework/vocabulary.h"
#include "framework/worklog.h"
#include "stock/logic/pointquery.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

namespace velmor {

namespace {

// The quantity is the last column of both layouts, index 4 here and 3 in TraceSpec. Exis_crg
// aligns by those indexes, so a column added to either one changes them.
const QString StockSpec = QStringLiteral("<Almacén|<Descripción                  |<Est. |<Ubic.    |>Cantidad   ");
const QString TraceSpec = QStringLiteral("<Almacén|<Descripción                  |<Traza               |>Cantidad   ");

// A null date gives a blank cell; 5 March 2024 is shown as 05/03/2024.
QString day(const QVariant& v) { return v.isNull() ? QString() : v.toDate().toString(QStringLiteral("dd/MM/yyyy")); }

// The pages only select: the list is a separate widget in the same frame, refilled for whichever
// page is current. The keys given here are the ones the loaders compare with tabKey.
QTabWidget* strip(QGroupBox* frame, const QString& name, const QList<QPair<QString, QString>>& pages)
{
    auto* tabs = Ctrl_new<QTabWidget>(frame, name);
    for (const auto& [key, caption] : pages)
        Page_add(tabs, key, caption);
    return tabs;
}

} // namespace

FrmCPNT::FrmCPNT() : Form(QStringLiteral("FrmCPNT"), QStringLiteral("CONSULTA PUNTUAL DE ARTÍCULOS"))
{
    Arma_bar({});
    Parametros = Body_new<QGroupBox>(QStringLiteral("Parametros"), QString());
    Grid top(Parametros);
    QGroupBox* arti = top.frame(QStringLiteral("Arti_frm"), QStringLiteral("Artículo"), 0, 0, 1, 1, Lay::Row);
    Tart_cbx = Ctrl_new<QComboBox>(arti, QStringLiteral("Tart_cbx"));
    Arti_trb = Long_box(Ctrl_new<QLineEdit>(arti, QStringLiteral("Arti_trb")), QStringLiteral("ARTICULO_PRIN"),
                        QStringLiteral("arti_art"));
    Nomb_trb_arti = Show_box(Ctrl_new<QLineEdit>(arti, QStringLiteral("Nomb_trb_arti")));
    auto* open = Ctrl_new<QPushButton>(arti, QStringLiteral("Arti_acc"), QStringLiteral("Ver"));
    Arti_rgx = Hide_box(arti, QStringLiteral("Arti_rgx"));
    QGroupBox* situ = top.frame(QStringLiteral("Situ_frm"), QStringLiteral("Situación"), 0, 1, 1, 1, Lay::Row);
    Esta_lbl = Ctrl_new<QLabel>(situ, QStringLiteral("Esta_lbl"), QString());
    Enti_lbl = Ctrl_new<QLabel>(situ, QStringLiteral("Enti_lbl"), QString());
    top.stretch(0);

    Datos()->setEnabled(true);
    Grid panels(Datos());
    QGroupBox* prec = panels.frame(QStringLiteral("Prec_frm"), QString(), 0, 0, 1, 1, Lay::Stack);
    Prec_tab = strip(prec, QStringLiteral("Prec_tab"), {{"V", "Precios Vigentes"}, {"H", "Precios Históricos"}});
    Prec_lvw = Ctrl_new<QTreeWidget>(prec, QStringLiteral("Prec_lvw"));
    Cols_lvw(Prec_lvw,
             QStringLiteral("<Lista  |<Descripción                        |<Mn. |>Precio       |<Vigencia    "));
    QGroupBox* exis = panels.frame(QStringLiteral("Exis_frm"), QString(), 0, 1, 1, 1, Lay::Stack);
    Exis_tab = strip(exis, QStringLiteral("Exis_tab"), {{"E", "Existencias Actuales"}, {"T", "Trazabilidad"}});
    Exis_lvw = Ctrl_new<QTreeWidget>(exis, QStringLiteral("Exis_lvw"));
    Cols_lvw(Exis_lvw, StockSpec);
    QGroupBox* movi =
        panels.frame(QStringLiteral("Movi_frm"), QStringLiteral("Transacciones Recientes"), 1, 0, 1, 1, Lay::Stack);
    Movi_tab = strip(movi, QStringLiteral("Movi_tab"), {{"V", "Ventas"}, {"C", "Compras"}});
    Movi_lvw = Ctrl_new<QTreeWidget>(movi, QStringLiteral("Movi_lvw"));
    // The first column has no caption and carries the movement's key, which the double click hands
    // to Comp_abr. The three number columns are therefore 4 to 6.
    Cols_lvw(Movi_lvw,
             QStringLiteral("|<Fecha           |<Comprobante        |<Entidad                                 "
                            "|>Cantidad|>Precio U.|>% Bnf."));
    Enti_trb = Hide_box(movi, QStringLiteral("Enti_trb"));
    QGroupBox* reem = panels.frame(QStringLiteral("Reem_frm"), QStringLiteral("Reemplazos"), 1, 1, 1, 1, Lay::Stack);
    Reem_lvw = Ctrl_new<QTreeWidget>(reem, QStringLiteral("Reem_lvw"));
    Cols_lvw(Reem_lvw, QStringLiteral("<Tipo  |<Artículo           |<Descripción                  "));

    Llen_mae(Tart_cbx, QStringLiteral("TIPOARTI_PRIN"));
    Sele_cbx(Tart_cbx, inicio().Tart_par);
    Busq_box(Arti_trb, QStringLiteral("ARTI"));
    // Losing the focus also ends an edit, and Cpnt_crg disables the frame of this box while it
    // loads. The test keeps that loss of focus from starting a second validation inside the first.
    connect(Arti_trb, &QLineEdit::editingFinished, this, [this] {
        if (Arti_trb->isEnabled())
            Arti_vld();
    });
    connect(open, &QPushButton::clicked, this, [this] {
        if (!Arti_trb->text().trimmed().isEmpty())
            Arti_abr(Arti_trb->text(), QString());
    });
    // Connected only after the pages and lists exist: a tab widget signals a change when it gets
    // its first page, and the loaders would then use a list not yet created.
    connect(Prec_tab, &QTabWidget::currentChanged, this, [this] { Prec_crg(); });
    connect(Exis_tab, &QTabWidget::currentChanged, this, [this] { Exis_crg(); });
    connect(Movi_tab, &QTabWidget::currentChanged, this, [this] { Movi_crg(); });
    Dblc_lvw(Movi_lvw, [this] {
        if (Movi_lvw->topLevelItemCount() == 0)
            Mens_box(QStringLiteral("HV"));
        else if (Movi_lvw->currentItem())
            Comp_abr(Movi_lvw->currentItem()->text(0));
    });
    installEventFilter(this);
    Tabi_ord({Tart_cbx, Arti_trb, Prec_lvw, Exis_lvw, Movi_lvw, Reem_lvw});
    resize(900, 560);
}

// The disabled parameter frame is itself the mark of a running query, so disabling it for another
// reason would also block the key that reloads.
bool FrmCPNT::running() const { return !Parametros->isEnabled(); }

bool FrmCPNT::eventFilter(QObject* watched, QEvent* e)
{
    // During a load the key is not taken here and goes on to the base form, so a query cannot
    // start within another.
    if (Tecl_act(this, watched, e) && !running()) {
        Cpnt_crg();
        return true;
    }
    return Form::eventFilter(watched, e);
}

QString FrmCPNT::tabKey(const QTabWidget* tabs) const
{
    // With no current page the key is blank, which matches neither H nor T: the loaders then take
    // current prices and stock.
    return tabs->currentWidget() ? tabs->currentWidget()->objectName() : QString();
}

void FrmCPNT::Arti_vld()
{
    const QString name = Arti_fnc(Arti_trb, Codi_cbx(Tart_cbx).text(), QStringLiteral("O"));
    Nomb_trb_arti->setText(name);
    if (name.isEmpty())
        return;
    // Reached only with a name found, so key, origin and state are replaced together.
    const PointArticle article = Cpnt_art(Arti_trb->text());
    Arti_rgx->setText(article.key);
    Enti_lbl->setText(article.origin);
    Esta_lbl->setText(article.state);
    Cpnt_crg();
}

void FrmCPNT::Cpnt_crg()
{
    // Nothing between here and the last line may return early: the frame would stay disabled,
    // running() would stay true, and the closing Acti_vnt call would be skipped.
    Parametros->setEnabled(false);
    Agre_trb(this, QStringLiteral("Consulta"), Arti_trb->text() + QStringLiteral(" - ") + Nomb_trb_arti->text());
    Acti_vnt(QStringLiteral("I"), QStringLiteral("RIS"));
    Prec_crg();
    Exis_crg();
    Reem_lvw->clear();
    for (const QStringList& row : Reem_art(Arti_rgx->text()))
        Agre_lvw(Reem_lvw, {row[0], row[1], row[2]});
    Movi_crg();
    Acti_vnt(QStringLiteral("F"), QString());
    Parametros->setEnabled(true);
}

void FrmCPNT::Prec_crg()
{
    Prec_lvw->clear();
    for (const PointPrice& row : Prec_pnt(Arti_rgx->text(), tabKey(Prec_tab) == u"H", inicio().Mone_par)) {
        QTreeWidgetItem* item = Agre_lvw(
            Prec_lvw, {row.list, row.name, row.currency, Form_num(row.price, inicio().Fepr_par), day(row.date)});
        item->setTextAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
    }
}

void FrmCPNT::Exis_crg()
{
    Exis_lvw->clear();
    const bool trace = tabKey(Exis_tab) == u"T";
    // The columns are set again on each load because the two pages differ in number and captions.
    Cols_lvw(Exis_lvw, trace ? TraceSpec : StockSpec);
    const int last = trace ? 3 : 4;
    for (const PointStock& row : Exis_pnt(Arti_rgx->text(), trace)) {
        QList<QVariant> values;
        // The texts fill the columns before the quantity, so a row needs four of them for stock
        // and three for a trace; otherwise the quantity lands under the wrong heading.
        for (const QString& text : row.texts)
            values << text;
        values << Form_num(row.quantity, inicio().Fecn_par);
        Agre_lvw(Exis_lvw, values)->setTextAlignment(last, Qt::AlignRight | Qt::AlignVCenter);
    }
}

void FrmCPNT::Movi_crg()
{
    Movi_lvw->clear();
    for (const PointMovement& row : Movi_pnt(inicio().Sucu_par, tabKey(Movi_tab), Enti_trb->text(), Arti_rgx->text())) {
        // A movement without a bonus shows a blank cell, which keeps it apart from a bonus of
        // zero.
        const QString bonus = row.bonus ? Form_num(QVariant::fromValue(*row.bonus), inicio().Fepr_par) : QString();
        QTreeWidgetItem* item =
            Agre_lvw(Movi_lvw, {row.key, day(row.date), row.code, row.entity, Form_num(row.quantity, inicio().Fecn_par),
                                Form_num(row.price, inicio().Fepr_par), bonus});
        for (int c = 4; c <= 6; ++c)
            item->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    }
}

} // namespace velmor
