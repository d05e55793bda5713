#include "stock/FrmCPNT.h"

#include "core/literals.h"
#include "core/recordset.h"
#include "core/sqlexec.h"
#include "core/values.h"
#include "documents/articleopener.h"
#include "documents/doctypelookups.h"
#include "documents/recordopening.h"
#include "framework/activity.h"
#include "framework/combos.h"
#include "framework/listviews.h"
#include "framework/lookups.h"
#include "framework/queryframes.h"
#include "framework/startparams.h"
#include "framework/vocabulary.h"
#include "framework/worklog.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

namespace velmor {

namespace {

const QString StockSpec = QStringLiteral("<Almacén|<Descripción                  |<Est. |<Ubic.    |>Cantidad   ");
const QString TraceSpec = QStringLiteral("<Almacén|<Descripción                  |<Traza               |>Cantidad   ");

QString day(const QVariant& v) { return v.isNull() ? QString() : v.toDate().toString(QStringLiteral("dd/MM/yyyy")); }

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
    connect(Arti_trb, &QLineEdit::editingFinished, this, [this] {
        if (Arti_trb->isEnabled())
            Arti_vld();
    });
    connect(open, &QPushButton::clicked, this, [this] {
        if (!Arti_trb->text().trimmed().isEmpty())
            Arti_abr(Arti_trb->text(), QString());
    });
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

bool FrmCPNT::running() const { return !Parametros->isEnabled(); }

bool FrmCPNT::eventFilter(QObject* watched, QEvent* e)
{
    if (Tecl_act(this, watched, e) && !running()) {
        Cpnt_crg();
        return true;
    }
    return Form::eventFilter(watched, e);
}

QString FrmCPNT::tabKey(const QTabWidget* tabs) const
{
    return tabs->currentWidget() ? tabs->currentWidget()->objectName() : QString();
}

void FrmCPNT::Arti_vld()
{
    const QString name = Arti_fnc(Arti_trb, Codi_cbx(Tart_cbx).text(), QStringLiteral("O"));
    Nomb_trb_arti->setText(name);
    if (name.isEmpty())
        return;
    const Recordset rs =
        Abre_rst(QStringLiteral("select v.arti_rgx, v.nomb_ent_orig, s.nomb_ear from [ARTICULO_VIEW] v "
                                "left outer join [ESTAARTI_PRIN] s on s.eart_rgt=v.eart_rgt "
                                "where v.arti_art=")
                 + Lite_nrm(Arti_trb->text()));
    const bool found = rs.isOpen() && !rs.eof();
    Arti_rgx->setText(found ? rs.text(0) : QString());
    Enti_lbl->setText(found ? rs.text(1) : QString());
    Esta_lbl->setText(found ? rs.text(2) : QString());
    Cpnt_crg();
}

void FrmCPNT::Cpnt_crg()
{
    Parametros->setEnabled(false);
    Agre_trb(this, QStringLiteral("Consulta"), Arti_trb->text() + QStringLiteral(" - ") + Nomb_trb_arti->text());
    Acti_vnt(QStringLiteral("I"), QStringLiteral("RIS"));
    Prec_crg();
    Exis_crg();
    Reem_lvw->clear();
    for (Recordset rs = Abre_rst(QStringLiteral("select r.tipo_arr, a.arti_art, a.nomb_art from [ARTICULO_REEM] r "
                                                "inner join [ARTICULO_PRIN] a on a.arti_rgt=r.arti_rgt_reem "
                                                "where r.arti_rgt=%1 order by r.item_arr")
                                     .arg(Lite_rgt(Arti_rgx->text())));
         rs.isOpen() && !rs.eof(); rs.moveNext())
        Agre_lvw(Reem_lvw, {rs.text(0), rs.text(1), rs.text(2)});
    Movi_crg();
    Acti_vnt(QStringLiteral("F"), QString());
    Parametros->setEnabled(true);
}

void FrmCPNT::Prec_crg()
{
    Prec_lvw->clear();
    const QString key = Lite_rgt(Arti_rgx->text());
    const QString currency = Lite_var(inicio().Mone_par);
    const QString sql =
        tabKey(Prec_tab) == u"H"
            ? QStringLiteral("select l.list_lis, l.nomb_lis, h.mone_lph, h.prec_lph, h.fech_lph from [LISTPREC_PRIN] l "
                             "inner join [LISTPREC_ARTI_HIST] h on h.list_rgt=l.list_rgt and h.arti_rgt=%1 "
                             "where l.anul is Null order by h.fech_lph desc, l.list_lis")
                  .arg(key)
            : QStringLiteral("select list_lis, nomb_lis, mone_lis, prec_lpa, fech_lpa from (select l.list_lis, "
                             "l.nomb_lis, l.mone_lis, l.oexh_lis, ->Prc(%1,l.list_rgt,Null,%2,now()::timestamp) as "
                             "prec_lpa, ->PrcVgn(%1,l.list_rgt,Null) as fech_lpa from [LISTPREC_PRIN] l "
                             "where l.anul is Null and l.exhi_lis=0) p where prec_lpa>0 "
                             "order by oexh_lis nulls first, list_lis")
                  .arg(key, currency);
    for (Recordset rs = Abre_rst(sql); rs.isOpen() && !rs.eof(); rs.moveNext()) {
        QTreeWidgetItem* item = Agre_lvw(
            Prec_lvw, {rs.text(0), rs.text(1), rs.text(2), Form_num(rs.field(3), inicio().Fepr_par), day(rs.field(4))});
        item->setTextAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
    }
}

void FrmCPNT::Exis_crg()
{
    Exis_lvw->clear();
    const bool trace = tabKey(Exis_tab) == u"T";
    Cols_lvw(Exis_lvw, trace ? TraceSpec : StockSpec);
    const QString key = Lite_rgt(Arti_rgx->text());
    const QString sql =
        trace
            ? QStringLiteral("select a.alma_alm, a.nomb_alm, t.traz_trz, e.cant_exz from [EXISTENC_TRAZ] e "
                             "inner join [ALMACENE_PRIN] a on a.alma_rgt=e.alma_rgt inner join [TRAZABIL_PRIN] t on "
                             "t.traz_rgt=e.traz_rgt where e.cant_exz<>0 and e.arti_rgt=%1 order by a.alma_alm")
                  .arg(key)
            : QStringLiteral("select a.alma_alm, a.nomb_alm, s.eexi_eex, e.ubic_exi, e.cant_exi from [EXISTENC_PRIN] e "
                             "inner join [ALMACENE_PRIN] a on a.alma_rgt=e.alma_rgt inner join [ESTAEXIS_PRIN] s on "
                             "s.eexi_rgt=e.eexi_rgt where (e.cant_exi<>0 or e.ubic_exi is not null) and "
                             "e.arti_rgt=%1 order by a.alma_alm")
                  .arg(key);
    const int last = trace ? 3 : 4;
    for (Recordset rs = Abre_rst(sql); rs.isOpen() && !rs.eof(); rs.moveNext()) {
        QList<QVariant> values;
        for (int c = 0; c < last; ++c)
            values << rs.text(c).trimmed();
        values << Form_num(rs.field(last), inicio().Fecn_par);
        Agre_lvw(Exis_lvw, values)->setTextAlignment(last, Qt::AlignRight | Qt::AlignVCenter);
    }
}

void FrmCPNT::Movi_crg()
{
    Movi_lvw->clear();
    const QString key = tabKey(Movi_tab);
    const QString filter = key == u"V" || key == u"C" ? QStringLiteral(" and v.atcm_atc in ('MN%1','RM%1')").arg(key)
                                                      : QStringLiteral(" and v.enti_rgt=") + Lite_rgt(Enti_trb->text());
    Recordset rs =
        Abre_rst(QStringLiteral(
                     "select v.comp_rgx, v.fech_com, v.comp_com, v.nomb_ent, v.desc_coi_porc, a.cant_coa, a.prec_coa, "
                     "a.boni_coa from [COMPROBA_VIEW] v inner join [COMPARTI_VIEW] a on a.comp_rgx=v.comp_rgx "
                     "where v.sucu_com=%1%2 and a.arti_rgt=%3 order by v.fech_com desc limit 25")
                     .arg(Lite_txt(inicio().Sucu_par), filter, Lite_rgt(Arti_rgx->text())),
                 true);
    for (; rs.isOpen() && !rs.eof(); rs.moveNext()) {
        QString bonus;
        if (!rs.isNull(4) && !rs.isNull(7)) {
            // The line's bonus and the document's discount, one after the other.
            const Decimal hundred(100);
            const Decimal kept =
                (hundred - Decimal::fromVariant(rs.field(7))) * (hundred - Decimal::fromVariant(rs.field(4)));
            const Decimal combined = hundred - Decimal::divide(kept, hundred, 4).value_or(Decimal(0));
            bonus = Form_num(QVariant::fromValue(combined), inicio().Fepr_par);
        }
        QTreeWidgetItem* item = Agre_lvw(Movi_lvw, {rs.text(0), day(rs.field(1)), rs.text(2), rs.text(3),
                                                    Form_num(rs.field(5), inicio().Fecn_par),
                                                    Form_num(rs.field(6), inicio().Fepr_par), bonus});
        for (int c = 4; c <= 6; ++c)
            item->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    }
}

} // namespace velmor
