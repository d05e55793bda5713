/*
 * Writes the entries of a period to a sheet, with a heading for each entry, its lines below and
 * the totals at the end. The area arrives in the Tag of Aasi_fij; Aasi_cam takes it up on showing
 * and picks the title and entry types by it. List_frm runs List_asi, which reads the controls,
 * disables them and walks one recordset. The rows of an entry must come together in it, as a
 * change in the first field is what starts a new heading.
 */
#include "ledgers/FrmLASI.h"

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

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

namespace velmor {

namespace {

constexpr quint32 Grey = 0xC0C0C0;

QString shown(const Decimal& d) { return formatNumber(d, inicio().Fevl_par); }

} // namespace

FrmLASI::FrmLASI() : Form(QStringLiteral("FrmLASI"), QStringLiteral("ASIENTOS "))
{
    Arma_bar({Act::VIG});
    setListing(true);
    QGroupBox* para = Fram_add(this, QStringLiteral("Para_frm"), QStringLiteral("Parámetros"), Lay::Row);
    Aasi_fij = Row_add<QLabel>(para, QStringLiteral("Aasi_fij"), QString());
    // The frame stays hidden: its label just carries the area from the opener to Aasi_cam and
    // List_asi.
    para->hide();
    addToBody(para);
    Parametros = Fram_new(this, QStringLiteral("Parametros"), QString());
    Parametros->setFlat(true);
    addToBody(Parametros);
    Grid grid(Parametros);
    QGroupBox* peri = grid.frame(QStringLiteral("Peri_frm"), QStringLiteral("Período"), 0, 0, 1, 1, Lay::Rows);
    const Period p = Peri_add(this, peri);
    Fini_trb = p.from;
    Ffin_trb = p.to;
    const QDate today = seams().now().date();
    Fini_trb->setDate(QDate(today.year(), today.month(), 1));
    Ffin_trb->setDate(today);
    Tasi_cbx = grid.field<QComboBox>(QStringLiteral("Tasi_cbx"), QStringLiteral("Tipo de Asiento"), {0, 1});
    QGroupBox* pint = grid.frame(QStringLiteral("Pint_frm"), QStringLiteral("Pintados"), 0, 2, 1, 1, Lay::Row);
    Pint_afe = Row_add<QPushButton>(pint, QStringLiteral("Pint_afe"), QStringLiteral("Afectaciones"));
    // The Tag holds the selection List_asi will use. Starting with all assignments lets the report
    // run without the list having been opened.
    Pint_afe->setProperty("Tag", ledgers::AllAssignments);
    connect(Pint_afe, &QPushButton::clicked, this, [this] {
        Pint_lst(Pint_afe, ledgers::Afec_pnt(), QStringLiteral("afec_rgt"), QStringLiteral("nomb_afe"),
                 QStringLiteral("|<Descripción") + QString(52, QLatin1Char(' ')));
    });
    QGroupBox* orde = grid.frame(QStringLiteral("Orde_frm"), QStringLiteral("Ordenamiento"), 0, 3, 1, 1, Lay::Row);
    Orde_trb = Row_add<QCheckBox>(orde, QStringLiteral("Orde_trb"), QStringLiteral("Cuentas Cont."));
    Orde_trb->setChecked(true);
    grid.stretch(1);
    Tabi_ord({Fini_trb, Ffin_trb, Tasi_cbx});
    resize(760, 260);
}

// True between the two points where List_asi disables and enables the parameters.
bool FrmLASI::running() const { return !Parametros->isEnabled(); }

void FrmLASI::showEvent(QShowEvent* e)
{
    Aasi_cam();
    Form::showEvent(e);
}

// Takes the area from the Tag and clears it, so each value is applied once. Shown again without a
// new Tag, the form returns early and keeps the type the user chose.
void FrmLASI::Aasi_cam()
{
    const QString tag = Aasi_fij->property("Tag").toString();
    if (!tag.isEmpty()) {
        Aasi_fij->setText(tag);
        Aasi_fij->setProperty("Tag", QString());
    }
    if (setUp_ && tag.isEmpty())
        return;
    // Set before the area is looked at, so an unknown area is not tried again until a new Tag
    // comes.
    setUp_ = true;
    const QString area = Aasi_fij->text();
    // Area D offers a blank choice for all types, while P and R get a fixed starting type and no
    // blank.
    QString title, blank, chosen;
    if (area == QLatin1String("D")) {
        title = QStringLiteral("ASIENTOS DE DIARIO");
        blank = QStringLiteral("<TODOS>");
    } else if (area == QLatin1String("P")) {
        title = QStringLiteral("ASIENTOS DE PRESUPUESTO");
        chosen = QStringLiteral("PRE");
    } else if (area == QLatin1String("R")) {
        title = QStringLiteral("ASIENTOS RESUMEN");
        chosen = QStringLiteral("RES");
    } else {
        return;
    }
    setWindowTitle(Capt_mod(title));
    Llen_mae(Tasi_cbx, QStringLiteral("TIPOASIE_PRIN"), blank, false, QStringLiteral("area_tas = ") + Lite_txt(area));
    Sele_cbx(Tasi_cbx, chosen);
    // Holds for D alone: no type was chosen by code, so the first item is selected.
    if (!blank.isEmpty() && chosen.isEmpty())
        Tasi_cbx->setCurrentIndex(0);
}

// Fina_vig follows on each return of List_asi, also when the selection was refused.
void FrmLASI::List_frm(const QString&)
{
    List_asi();
    Comm_bar()->Fina_vig();
}

void FrmLASI::List_asi()
{
    // Taking the focus away and letting pending events run lets the control being edited finish
    // its input before the values are read.
    Situacion()->setFocus();
    QApplication::processEvents();
    const QString assignments = Pint_afe->property("Tag").toString();
    // A refused selection returns before the parameters are disabled, so there is nothing to undo.
    if (!Vali_sel(assignments) || assignments.startsWith(QLatin1String("(0)"))) {
        Falt_inf();
        return;
    }
    // From here on the method must reach its end, where the frame is enabled again. A return added
    // in between would leave the form locked.
    Parametros->setEnabled(false);
    ledgers::Journal j;
    j.branch = inicio().Sucu_par;
    j.area = Aasi_fij->text();
    j.type = Codi_cbx(Tasi_cbx).text();
    j.assignments = assignments;
    j.from = Fini_trb->date();
    j.to = Ffin_trb->date();
    j.byAccount = Orde_trb->isChecked();
    // The bar moves once per entry, not per row. The max gives it a length of 1 when there are no
    // entries.
    Avan_prg(QStringLiteral("I"), std::max(1, ledgers::Diar_cnt(j)));
    if (Abre_pln(par().Plan_par, QStringLiteral("FrmLASI"), 1)) {
        Llen_rng(workbook::Value(Fini_trb->date().toString(DateShape) + QStringLiteral("  <>  ")
                                 + Ffin_trb->date().toString(DateShape)),
                 QStringLiteral("A:A"), 1);
        int row = Fila_tit();
        Decimal debits, credits;
        QString entry;
        // The stop word is looked for before each row. After a stop the code below still runs, so
        // the totals cover the lines read up to then.
        for (Recordset rs = Abre_rst(ledgers::Diar_sql(j));
             rs.isOpen() && !rs.eof() && Comm_bar()->tag() != Act::Detener; rs.moveNext()) {
            if (rs.text(0) != entry) {
                entry = rs.text(0);
                Avan_prg(QStringLiteral("A"), 0);
                ++row;
                // Field 3 is used as the number unless it is blank; then field 2 takes its place.
                const QString number = rs.text(3).trimmed().isEmpty() ? rs.text(2) : rs.text(3);
                Llen_rng({workbook::Value(number), workbook::Value(rs.field(1).toDate().toString(DateShape)
                                                                   + QStringLiteral("  ->  ") + rs.text(5))},
                         QStringLiteral("A:B"), row);
                if (workbook::Sheet* s = plantilla().current()) {
                    const workbook::Range heading{row, 1, row, 5};
                    s->setFont(heading, {.bold = true, .italic = true});
                    s->setFill(heading, Grey);
                }
                // A value in field 4 marks the entry as annulled: the notice gets its own line,
                // and this row's amounts stay out of the totals.
                if (!rs.isNull(4)) {
                    Llen_rng(workbook::Value(QStringLiteral(" ***** A N U L A D O ***** ")), QStringLiteral("B:B"),
                             ++row);
                    continue;
                }
            }
            // A row without a value in field 7 has no line to write and adds nothing below the
            // heading.
            if (rs.isNull(7))
                continue;
            // The totals take the amounts with their sign, while the cells show just those above
            // zero: a debit of -20 lowers the total and leaves its cell empty.
            const Decimal debit = Decimal::fromVariant(rs.field(9)), credit = Decimal::fromVariant(rs.field(10));
            debits += debit;
            credits += credit;
            Llen_rng({workbook::Value(rs.text(7)), workbook::Value(rs.text(8)),
                      workbook::Value(debit.sign() > 0 ? shown(debit) : QString()),
                      workbook::Value(credit.sign() > 0 ? shown(credit) : QString()), workbook::Value(rs.text(11))},
                     QStringLiteral("A:E"), ++row);
        }
        Bord_inf(row, 5);
        ++row;
        Llen_rng({workbook::Value(QString()), workbook::Value(QStringLiteral("T O T A L E S")),
                  workbook::Value(shown(debits)), workbook::Value(shown(credits))},
                 QStringLiteral("A:D"), row);
        Bord_inf(row, 5);
        Ejec_mac();
        Sali_pln();
        if (inicio().Exit_par)
            Mens_box(QStringLiteral("CE"));
    }
    // Reached whether or not the sheet could be opened, so the progress is ended and the form
    // usable again in both cases.
    Avan_prg(QStringLiteral("F"), 0);
    Parametros->setEnabled(true);
}

} // namespace velmor
