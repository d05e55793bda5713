#include "ledgers/FrmCASI.h"

#include "admin/dispatch.h"
#include "core/literals.h"
#include "core/recordset.h"
#include "core/sqlexec.h"
#include "core/ui.h"
#include "core/values.h"
#include "framework/FrmMDIS.h"
#include "framework/activity.h"
#include "framework/combos.h"
#include "framework/convert.h"
#include "framework/listviews.h"
#include "framework/lookups.h"
#include "framework/queryframes.h"
#include "framework/seams.h"
#include "framework/vocabulary.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace velmor {

using namespace ledgers;

namespace {

const QString Mask = QStringLiteral("###,###,##0.00");
const QString AllTypes = QStringLiteral("not ('')##tasi_tas##");
const QString AllAccounts = QStringLiteral("not ('')##cuen_cta##");

QString spec(const char* mark, const char* heading, int blanks)
{
    return QLatin1String(mark) + QString::fromUtf8(heading) + QString(blanks, QLatin1Char(' '));
}

QString General()
{
    return QStringLiteral("|") + spec("<", "Fecha", 11) + QLatin1Char('|') + spec("<", "Tipo", 2) + QLatin1Char('|')
           + spec("<", "Número", 6) + QLatin1Char('|') + spec("<", "Afect.", 0) + QLatin1Char('|')
           + spec("<", "Referencia", 33) + QLatin1Char('|') + spec("<", "Detalle", 63);
}

QString Detailed()
{
    return QStringLiteral("|") + spec("<", "Fecha", 11) + QLatin1Char('|') + spec("<", "Tipo", 2) + QLatin1Char('|')
           + spec("<", "Número", 6) + QLatin1Char('|') + spec("<", "Cuenta", 10) + QLatin1Char('|')
           + spec("<", "C.Ct.", 0) + QLatin1Char('|') + spec("<", "Nombre", 61) + QLatin1Char('|')
           + spec(">", "Debe", 14) + QLatin1Char('|') + spec(">", "Haber", 12) + QLatin1Char('|')
           + spec("<", "Detalle Adicional", 41) + QLatin1Char('|') + spec(">", "Imp. Orig.", 0) + QLatin1Char('|')
           + spec("<", "Mon.", 1) + QLatin1Char('|') + spec(">", "Paridad", 7);
}

QString amount(const QVariant& v, const QString& mask = Mask)
{
    const Decimal d = Decimal::fromVariant(v);
    return d.isZero() ? QString() : formatNumber(d, mask);
}

QString areaWords(const QString& area)
{
    if (area == QLatin1String("D"))
        return QStringLiteral("DE DIARIO");
    if (area == QLatin1String("P"))
        return QStringLiteral("DE PRESUPUESTO");
    if (area == QLatin1String("R"))
        return QStringLiteral("RESUMEN");
    return {};
}

} // namespace

FrmCASI::FrmCASI() : Form(QStringLiteral("FrmCASI"), QStringLiteral("CONSULTA DE ASIENTOS"))
{
    setStretch(QStringLiteral("VH"));
    Arma_bar({});
    m = Arma_may(this);
    // The area comes from the menu code, not from a choice.
    m.Tipo_trb->hide();
    Aasi_fij =
        Row_add<QLabel>(findChild<QGroupBox*>(QStringLiteral("Para_frm")), QStringLiteral("Aasi_fij"), QString());
    QGroupBox* pint = findChild<QGroupBox*>(QStringLiteral("Pint_frm"));
    Pint_tas = Row_add<QPushButton>(pint, QStringLiteral("Pint_tas"), QStringLiteral("Tipos de Asiento"));
    Pint_cta = Row_add<QPushButton>(pint, QStringLiteral("Pint_cta"), QStringLiteral("Cuentas Contab."));
    Pint_tas->setProperty("Tag", AllTypes);
    Pint_cta->setProperty("Tag", AllAccounts);
    connect(Pint_tas, &QPushButton::clicked, this, [this] {
        Pint_lst(Pint_tas,
                 QStringLiteral("select tasi_tas as col1, nomb_tas as col2 from [TIPOASIE_PRIN] where area_tas = ")
                     + Lite_txt(Aasi_fij->text()),
                 QStringLiteral("tasi_tas"), QStringLiteral("nomb_tas"), QString());
    });
    connect(Pint_cta, &QPushButton::clicked, this, [this] {
        Pint_lst(Pint_cta, QStringLiteral("select cuen_cta as col1, nomb_cta as col2 from [CUENTAS_PRIN]"),
                 QStringLiteral("cuen_cta"), QStringLiteral("nomb_cta"),
                 spec("<", "Código", 10) + QLatin1Char('|') + spec("<", "Nombre", 41));
    });
    Grid grid(m.Parametros);
    QGroupBox* peri = grid.frame(QStringLiteral("Peri_frm"), QStringLiteral("Período"), 1, 0, 1, 2, Lay::Rows);
    const Period p = Peri_add(this, peri);
    Fini_trb = p.from;
    Ffin_trb = p.to;
    const QDate today = seams().now().date();
    Fini_trb->setDate(QDate(today.year(), today.month(), 1));
    Ffin_trb->setDate(today);

    const Results r = Arma_res(QStringLiteral("Detalle de Asientos"), {Act::Actualizar, Act::Sep, Act::Ver},
                               [this](const QString& word) { Anal_cmd(word); });
    Anal_bar = r.bar;
    Anal_lvw = r.list;
    Anal_lvw->setRootIsDecorated(false);
    Anal_lvw->setToolTip(QStringLiteral("Hoja de Resultados de la Consulta"));
    Dblc_lvw(Anal_lvw, [this] { Asie_abr(); });
    Tabi_ord({Fini_trb, Ffin_trb, Pint_tas, Pint_cta, m.Pint_afe, m.Pint_cpt, Anal_lvw});
    resize(980, 640);
}

bool FrmCASI::running() const { return !m.Parametros->isEnabled(); }

void FrmCASI::showEvent(QShowEvent* e)
{
    Tcns_cam();
    Form::showEvent(e);
}

void FrmCASI::Tcns_cam()
{
    const QString tag = Aasi_fij->property("Tag").toString();
    if (!tag.isEmpty()) {
        Aasi_fij->setText(tag);
        Aasi_fij->setProperty("Tag", QString());
    }
    if (!Tcns_act(m.Tcns_fij, setUp_))
        return;
    const QString kind = m.Tcns_fij->text();
    QString caption = QStringLiteral("CONSULTA DE ASIENTOS");
    if (kind == QLatin1String("GEN")) {
        caption = QStringLiteral("CONSULTA GENERAL DE ASIENTOS ") + areaWords(Aasi_fij->text());
        Pint_cta->hide();
    } else if (kind == QLatin1String("DET")) {
        caption = QStringLiteral("CONSULTA DETALLADA DE ASIENTOS ") + areaWords(Aasi_fij->text());
    } else if (kind == QLatin1String("EMA")) {
        caption = QStringLiteral("EVOLUCIÓN MENSUAL DE MOVIMIENTOS CONTABLES");
    }
    setWindowTitle(Capt_mod(caption));
}

bool FrmCASI::eventFilter(QObject* watched, QEvent* e)
{
    if (Tecl_act(this, watched, e) && !running()) {
        Cons_asi();
        return true;
    }
    return Form::eventFilter(watched, e);
}

void FrmCASI::Anal_cmd(const QString& word)
{
    if (word == Act::Actualizar) {
        Cons_asi();
        return;
    }
    if (Anal_lvw->topLevelItemCount() == 0) {
        Mens_box(QStringLiteral("HV"));
        return;
    }
    if (word == Act::Ver)
        Asie_abr();
}

void FrmCASI::Cons_asi()
{
    const QString kind = m.Tcns_fij->text();
    if (kind != QLatin1String("GEN") && kind != QLatin1String("DET"))
        return;
    const bool detailed = kind == QLatin1String("DET");
    Cons_eje(m.Parametros, Anal_bar, [&] {
        Cols_lvw(Anal_lvw, detailed ? Detailed() : General());
        Filters f = m.filters();
        f.area = Aasi_fij->text();
        f.cancelled = true;
        QString sql = QStringLiteral("select v.asie_rgx, v.sucu_asi, v.fech_asi as fecha, v.tasi_tas, v.nume_asi, "
                                     "v.renu_asi, v.afec_afe, v.refe_asd, v.deta_asd, v.anul");
        if (detailed)
            sql += QStringLiteral(", c.cuen_cta, n.ccnt_ccn, c.nomb_cta, l.debe_asc, l.habe_asc, l.impo_asc, "
                                  "l.mone_asc, l.pari_asc, l.obse_asc");
        sql += QStringLiteral(" from [ASIENTOS_VIEW] v");
        if (detailed)
            sql += QStringLiteral(" left join [ASIENTOS_CUEN] l on l.asie_rgt = v.asie_rgx left join [CUENTAS_PRIN] c "
                                  "on c.cuen_rgt = l.cuen_rgt left join [CENTCONT_PRIN] n on n.ccnt_rgt = l.ccnt_rgt");
        sql += QStringLiteral(" left join [CARPETAS_PRIN] f on f.carp_rgt = v.carp_rgt where ") + Filt_asi(f)
               + QStringLiteral(" and v.fech_asi >= %1 and v.fech_asi < %2")
                     .arg(Lite_fch(Fini_trb->date()), Lite_fch(Ffin_trb->date().addDays(1)));
        if (const QString types = Pint_tas->property("Tag").toString(); types != AllTypes)
            sql += QStringLiteral(" and v.tasi_tas") + Filt_sel(types);
        if (const QString accounts = Pint_cta->property("Tag").toString(); detailed && accounts != AllAccounts)
            sql += QStringLiteral(" and c.cuen_cta") + Filt_sel(accounts);
        sql += QStringLiteral(" order by fecha, v.renu_asi, v.nume_asi, v.asie_rgx");
        if (detailed)
            sql += QStringLiteral(", l.item_asc");
        Anal_lvw->clear();
        QString previous;
        bool shaded = false;
        for (Recordset rs = Abre_rst(sql); rs.isOpen() && !rs.eof(); rs.moveNext()) {
            const bool cancelled = !rs.isNull(9);
            const QString key = rs.text(0);
            const QString number = rs.text(5).trimmed().isEmpty() ? rs.text(4) : rs.text(5);
            const QString day = rs.field(2).toDate().toString(DateShape);
            if (!detailed) {
                Agre_lvw(Anal_lvw, {key, day, rs.text(3).trimmed(), number, rs.text(6).trimmed(),
                                    cancelled ? QStringLiteral("A N U L A D O") : rs.text(7),
                                    cancelled ? QString() : rs.text(8)});
                continue;
            }
            const bool heading = key != previous;
            if (heading) {
                shaded = !shaded;
                previous = key;
            }
            QTreeWidgetItem* item = Agre_lvw(
                Anal_lvw, {key, heading ? day : QString(), heading ? rs.text(3).trimmed() : QString(),
                           heading ? number : QString(), rs.text(10), rs.text(11), rs.text(12),
                           cancelled ? QString() : amount(rs.field(13)), cancelled ? QString() : amount(rs.field(14)),
                           rs.text(18), cancelled ? QString() : amount(rs.field(15)), rs.text(16),
                           cancelled ? QString() : amount(rs.field(17), QStringLiteral("###,###,##0.000000"))});
            if (shaded)
                for (int c = 1; c < Anal_lvw->columnCount(); ++c)
                    item->setForeground(c, colorFromSystem(16711680));
        }
        Blan_lvw(Anal_lvw);
    });
}

void FrmCASI::Asie_abr()
{
    if (Anal_lvw->topLevelItemCount() == 0) {
        Mens_box(QStringLiteral("HV"));
        return;
    }
    QTreeWidgetItem* item = Anal_lvw->currentItem();
    if (!item || item->text(0).trimmed().isEmpty())
        return;
    const Recordset rs =
        Abre_rst(QStringLiteral("select a.sucu_asi, t.tasi_tas, a.nume_asi from [ASIENTOS_PRIN] a join "
                                "[TIPOASIE_PRIN] t on t.tasi_rgt = a.tasi_rgt where a.asie_rgt = ")
                 + Lite_rgt(item->text(0)));
    if (!rs.isOpen() || rs.eof())
        return;
    Form* f = newForm(QStringLiteral("FrmASIE"));
    if (!f)
        return;
    f->findChild<QLabel*>(QStringLiteral("Aasi_fij"))->setProperty("Tag", Aasi_fij->text());
    f->findChild<QLabel*>(QStringLiteral("Sucu_fij"))->setText(rs.text(0));
    Sele_cbx(f->findChild<QComboBox*>(QStringLiteral("Tasi_cbx")), rs.text(1).trimmed());
    f->findChild<QLineEdit*>(QStringLiteral("Nume_trb"))->setText(rs.text(2));
    Most_frm(f, QStringLiteral("FAA"), QString(), true, Act::Ver);
}

} // namespace velmor
