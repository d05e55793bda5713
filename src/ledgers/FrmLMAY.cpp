/*
 * Builds the parameter form of the ledger book and writes the book into its template. List_frm
 * checks the painted selection and hands over to List_may, which streams one Mayo_lib recordset
 * where heading rows and line rows come mixed, already sorted by account. The painted selection
 * lives in the Tag of Pint_cta between the two. The enabled state of Parametros doubles as the
 * running flag, so it must be off for the whole of List_may and on again at its end.
 */
#include "ledgers/FrmLMAY.h"

#include "core/literals.h"
#include "core/params.h"
#include "core/recordset.h"
#include "core/sqlexec.h"
#include "core/ui.h"
#include "core/values.h"
#include "framework/bindings.h"
#include "framework/combos.h"
#include "framework/lookups.h"
#include "framework/output.h"
#include "framework/progress.h"
#include "framework/queryframes.h"
#include "framework/seams.h"
#include "framework/startparams.h"
#include "framework/templates.h"
#include "framework/vocabulary.h"
#include "ledgers/logic/entryquery.h"
#include "lookups/branchcombo.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

namespace velmor {

using namespace ledgers;

namespace {

constexpr quint32 Grey = 0xC0C0C0;

QString shown(const Decimal& d) { return formatNumber(d, inicio().Fevl_par); }

} // namespace

FrmLMAY::FrmLMAY() : Form(QStringLiteral("FrmLMAY"), QStringLiteral("MAYOR CONTABLE"))
{
    Arma_bar({Act::VIG});
    setListing(true);
    Parametros = Fram_new(this, QStringLiteral("Parametros"), QString());
    Parametros->setFlat(true);
    addToBody(Parametros);
    Grid grid(Parametros);
    QGroupBox* peri = grid.frame(QStringLiteral("Peri_frm"), QStringLiteral("Período"), 0, 0, 1, 1, Lay::Rows);
    const Period p = Peri_add(this, peri);
    Fini_trb = p.from;
    Ffin_trb = p.to;
    const QDate today = seams().now().date();
    // The period starts out as the current month to date: opened on 17 May, it reads 1 May to 17
    // May.
    Fini_trb->setDate(QDate(today.year(), today.month(), 1));
    Ffin_trb->setDate(today);
    Tipo_trb =
        grid.put(new OptionGroup(Parametros, QStringLiteral("Tipo_frm"), QStringLiteral("Tipo de Asiento"),
                                 {{QStringLiteral("Tipo_trb_diar"), QStringLiteral("Diario"), QStringLiteral("D")},
                                  {QStringLiteral("Tipo_trb_pres"), QStringLiteral("Presupuesto"), QStringLiteral("P")},
                                  {QStringLiteral("Tipo_trb_resu"), QStringLiteral("Resumen"), QStringLiteral("R")}}),
                 0, 1);
    Tipo_trb->setCode(QStringLiteral("D"));
    QGroupBox* deta = grid.frame(QStringLiteral("Deta_frm"), QStringLiteral("Detalle"), 0, 2, 1, 1, Lay::Stack);
    Renu_trb = Ctrl_new<QCheckBox>(deta, QStringLiteral("Renu_trb"), QStringLiteral("Renumer."));
    Sucu_cbx = grid.field<QComboBox>(QStringLiteral("Sucu_cbx"), QStringLiteral("Sucursal"), {1, 0});
    Sucu_frm = qobject_cast<QGroupBox*>(Sucu_cbx->parentWidget());
    Llen_cbx(Sucu_cbx, Sucu_sql(par().Urgt_par), inicio().Sucu_par);
    // The level is compared as text. The combo is filled and preset even when its frame stays
    // hidden, because List_may reads the branch from it either way.
    Sucu_frm->setVisible(par().Acce_par >= QLatin1String("6"));
    // The types are offered and handed to the book, which lists every type of the area.
    Tasi_cbx = grid.field<QComboBox>(QStringLiteral("Tasi_cbx"), QStringLiteral("Tipo de Asiento"), {1, 1});
    Tasi_cbx->parentWidget()->setObjectName(QStringLiteral("Tasi_frm"));
    Llen_mae(Tasi_cbx, QStringLiteral("TIPOASIE_PRIN"), QString(), false, QStringLiteral("area_tas = 'D'"));
    Sele_cbx(Tasi_cbx, QStringLiteral("DIA"));
    QGroupBox* pint = grid.frame(QStringLiteral("Pint_frm"), QStringLiteral("Pintados"), 1, 2, 1, 1, Lay::Row);
    Pint_cta = Row_add<QPushButton>(pint, QStringLiteral("Pint_cta"), QStringLiteral("Cuentas"));
    // List_frm and List_may read the selection back from this tag, so it needs a value before the
    // button is ever used.
    Pint_cta->setProperty("Tag", AllAccounts);
    // The list offers account types F and R alone, the same two that Mayo_cnt and Mayo_lib accept.
    connect(Pint_cta, &QPushButton::clicked, this, [this] {
        Pint_lst(Pint_cta, Cuen_pnt_fin(), QStringLiteral("cuen_cta"), QStringLiteral("nomb_cta"),
                 QStringLiteral("<Código") + QString(10, QLatin1Char(' ')) + QStringLiteral("|<Nombre")
                     + QString(23, QLatin1Char(' ')));
    });
    grid.stretch(1);
    Tabi_ord({Fini_trb, Ffin_trb, Tasi_cbx, Pint_cta});
    resize(760, 300);
}

bool FrmLMAY::running() const { return !Parametros->isEnabled(); }

void FrmLMAY::List_frm(const QString&)
{
    // Taking the focus off a date box makes Qt take in a date still being typed, before List_may
    // reads it.
    Situacion()->setFocus();
    QApplication::processEvents();
    if (!Vali_sel(Pint_cta->property("Tag").toString())) {
        Falt_inf();
    } else {
        List_may();
        if (inicio().Exit_par)
            Mens_box(QStringLiteral("CE"));
    }
    // Reached after a refused selection as well as after a listing.
    Comm_bar()->Fina_vig();
}

void FrmLMAY::List_may()
{
    // The loop below lets events through, so the parameters are locked before it starts; running()
    // answers true from here on.
    Parametros->setEnabled(false);
    const QString choice = Pint_cta->property("Tag").toString();
    // The total counts every chosen account, but the bar advances only on accounts with lines in
    // the period: with 40 chosen and 12 of them moving, it takes 12 steps. The floor of 1 keeps
    // the total above zero when nothing matches.
    Avan_prg(QStringLiteral("I"), std::max(1, Mayo_cnt(choice)));
    if (Abre_pln(par().Plan_par, QStringLiteral("FrmLMAY"), 1)) {
        Llen_rng(workbook::Value(Fini_trb->date().toString(DateShape) + QStringLiteral("  <>  ")
                                 + Ffin_trb->date().toString(DateShape)),
                 QStringLiteral("A:A"), 1);
        // The counter stands on the last row written and is raised before each write: with titles
        // ending on row 5, the first heading goes to 6, its opening balance to 7 and its first
        // line to 8.
        int row = Fila_tit();
        Ledger l;
        l.filters.area = Tipo_trb->code().isEmpty() ? QStringLiteral("D") : Tipo_trb->code();
        // No branch chosen: the branches the list offers, which are those the user may query.
        l.filters.branch = Sucu_scp(Sucu_cbx);
        l.from = Fini_trb->date();
        l.to = Ffin_trb->date();
        Decimal running;
        int lines = 0;
        for (Recordset rs = Abre_rst(Mayo_lib(l, choice)); rs.isOpen() && !rs.eof(); rs.moveNext()) {
            // Column 3 is the order mark of Mayo_lib: 0 for the one heading row of an account, 1
            // for its lines. The statement sorts by account and then by this mark, so the heading
            // comes before the lines that need its balance.
            if (rs.field(3).toInt() == 0) {
                Avan_prg(QStringLiteral("A"), 0);
                QApplication::processEvents();
                // Assigned, not added, which drops the balance of the account before. A heading
                // with 100 followed by movements of 50 and -30 shows 100, 150 and 120.
                running = Decimal::fromVariant(rs.field(16));
                ++row;
                Llen_rng(workbook::Value(QStringLiteral("(") + rs.text(1) + QStringLiteral(") ") + rs.text(2)),
                         QStringLiteral("A:A"), row);
                if (workbook::Sheet* s = plantilla().current()) {
                    const workbook::Range heading{row, 1, row, 7};
                    s->setFont(heading, {.bold = true, .italic = true});
                    s->setFill(heading, Grey);
                    s->setBorder(heading, {workbook::Line::None, workbook::Line::None, workbook::Line::Double,
                                           workbook::Line::Double, 0});
                    s->setAlignment(heading, {workbook::HAlign::Center, workbook::VAlign::Bottom, false});
                    // The text was written in column A alone; merging A to G lets the centring
                    // work across the full width of the book.
                    s->merge(heading);
                }
                Llen_rng({workbook::Value(QString()), workbook::Value(l.from.toString(QStringLiteral("dd/MM/yy"))),
                          workbook::Value(QStringLiteral("SALDO INICIAL")), workbook::Value(QString()),
                          workbook::Value(QString()), workbook::Value(QString()), workbook::Value(shown(running))},
                         QStringLiteral("A:G"), ++row);
                continue;
            }
            if (++lines % 100 == 0)
                QApplication::processEvents();
            // The line's columns follow the account's four, in Mayo_lin's order.
            const Decimal debit = Decimal::fromVariant(rs.field(14)), credit = Decimal::fromVariant(rs.field(15));
            // The balance moves by the signed amount of the line; debit and credit are only
            // printed.
            running += Decimal::fromVariant(rs.field(16));
            // Renu_trb picks the renumbered entry number over the original. Debit and credit stay
            // blank unless above zero, while the balance is printed even at zero.
            Llen_rng({workbook::Value(Renu_trb->isChecked() ? rs.text(8) : rs.text(7)),
                      workbook::Value(rs.field(10).toDate().toString(QStringLiteral("dd/MM/yy"))),
                      workbook::Value(rs.text(11)), workbook::Value(rs.text(12) + rs.text(17)),
                      workbook::Value(debit.sign() > 0 ? shown(debit) : QString()),
                      workbook::Value(credit.sign() > 0 ? shown(credit) : QString()), workbook::Value(shown(running))},
                     QStringLiteral("A:G"), ++row);
        }
        // Here row is the last row written, or still the title row when the recordset gave
        // nothing.
        Bord_inf(row, 7);
        Ejec_mac();
        Sali_pln();
    }
    // Outside the template check, so that the progress ends and the parameters unlock even when
    // the template did not open.
    Avan_prg(QStringLiteral("F"), 0);
    Parametros->setEnabled(true);
}

} // namespace velmor
