/*
 * Writes a current-account listing straight into a workbook, with no result list on screen.
 * List_frm starts Hoja_lct, which reads the parameters, opens the template and walks either the
 * history of each entity or the pending due dates of all of them. Both paths share the helpers
 * below: a band with the entity's name, an opening balance, then one row per document with a
 * running balance. The row counter, the balance and the list of documents without a rate are
 * locals of Hoja_lct, and line() updates the last two by reference.
 */
#include "accounts/FrmLCTE.h"

#include "accounts/accountlist.h"
#include "accounts/logic/accountqueries.h"
#include "accounts/logic/listing.h"
#include "core/literals.h"
#include "core/recordset.h"
#include "core/sqlexec.h"
#include "core/ui.h"
#include "core/values.h"
#include "framework/combos.h"
#include "framework/lookups.h"
#include "framework/output.h"
#include "framework/progress.h"
#include "framework/queryframes.h"
#include "framework/seams.h"
#include "framework/startparams.h"
#include "framework/templates.h"
#include "framework/twips.h"
#include "framework/vocabulary.h"
#include "platform/workbook/workbook.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

namespace velmor {

using namespace accounts;

namespace {

workbook::Value amount(const Decimal& d)
{
    // Zero becomes an empty cell instead of a printed 0.
    return d.isZero() ? workbook::Value() : cellValue(QVariant::fromValue(d.normalized()));
}

workbook::Value date(const QVariant& v)
{
    // A null or unreadable value converts to an invalid date, which leaves the cell empty.
    const QDate d = v.toDate();
    return d.isValid() ? workbook::Value(d) : workbook::Value();
}

// The entity's band, its name in its first cell.
void band(int row, const QString& text)
{
    // 8 is the width of the listing, columns A to H, and matches the value given to Fina_xls.
    Band_xls(row, 8, workbook::Line::Double, true);
    Llen_rng(workbook::Value(text), QStringLiteral("A:A"), row);
}

void opening(int row, const QDate& from, const Decimal& balance)
{
    // The balance bypasses amount(), which would turn a zero opening balance into a blank cell.
    Llen_rng({workbook::Value(OpeningText),
              {},
              workbook::Value(from),
              {},
              {},
              {},
              cellValue(QVariant::fromValue(balance.normalized())),
              {}},
             QStringLiteral("A:H"), row);
}

// A document without a rate writes no amount, leaves the balance as it was and is told.
void line(int row, const Recordset& rs, Decimal& balance, QStringList& unrated)
{
    const QString name =
        rs.text(QStringLiteral("tcom_tcm")) + rs.text(QStringLiteral("punt_com")) + rs.text(QStringLiteral("nume_com"));
    // The name is checked first, so a document with several due dates is reported once.
    if (rs.isNull(rs.fieldIndex(QStringLiteral("impo_com"))) && !unrated.contains(name))
        unrated << name;
    const Decimal impo = Conv_val(rs.field(QStringLiteral("impo_com")));
    balance += impo;
    // The sign chooses the column: with a balance of 100, an amount of -30 leaves E empty, writes
    // 30 in F and 70 in G. The balance is updated before the row is written, so G already includes
    // the row's own amount.
    Llen_rng(
        {workbook::Value(name), workbook::Value(rs.text(QStringLiteral("secu_com"))),
         date(rs.field(QStringLiteral("fech_com"))), date(rs.field(QStringLiteral("venc_com"))),
         impo.sign() > 0 ? amount(impo) : workbook::Value(), impo.sign() < 0 ? amount(impo.abs()) : workbook::Value(),
         cellValue(QVariant::fromValue(balance.normalized())), workbook::Value(rs.text(QStringLiteral("obse_cod")))},
        QStringLiteral("A:H"), row);
}

} // namespace

FrmLCTE::FrmLCTE() : Form(QStringLiteral("FrmLCTE"), QStringLiteral("CUENTA CORRIENTE"))
{
    setListing(true);
    Arma_bar({Act::VIG});
    Parametros = Body_new<QGroupBox>(QStringLiteral("Parametros"), QString());
    Parametros->setFlat(true);
    Grid grid(Parametros);
    QGroupBox* kind =
        grid.frame(QStringLiteral("Tipo_frm"), QStringLiteral("Tipo de Cuenta Corriente"), {0, 0}, Lay::Stack);
    Tipo_trb_pend = Ctrl_new<QRadioButton>(kind, QStringLiteral("Tipo_trb_pend"), QStringLiteral("&Pendiente"));
    Tipo_trb_hist = Ctrl_new<QRadioButton>(kind, QStringLiteral("Tipo_trb_hist"), QStringLiteral("&Histórica"));
    Peri_frm = grid.frame(QStringLiteral("Peri_frm"), QStringLiteral("Período"), {0, 1}, Lay::Rows);
    const Period period = Peri_add(this, Peri_frm);
    Fini_trb = period.from;
    Ffin_trb = period.to;
    QGroupBox* type = grid.frame(QStringLiteral("Tent_frm"), QStringLiteral("Tipo de Entidad"), {0, 2}, Lay::Stack);
    Tent_cbx = Ctrl_new<QComboBox>(type, QStringLiteral("Tent_cbx"));
    QGroupBox* painted = grid.frame(QStringLiteral("Pint_frm"), QStringLiteral("Pintados"), {0, 3}, Lay::Row);
    Pint_mer = Row_add<QPushButton>(painted, QStringLiteral("Pint_mer"), QStringLiteral("Mercados"));
    Pint_ent = Row_add<QPushButton>(painted, QStringLiteral("Pint_ent"), QStringLiteral("Entidades"));
    grid.stretch(4);
    Pint_mer->setProperty("Tag", QStringLiteral("not (0)##nomb_mer##"));
    Pint_ent->setProperty("Tag", QStringLiteral("not ('')##nomb_ent##"));

    const QDate now = seams().now().date();
    Fini_trb->setDate(QDate(now.year(), now.month(), 1));
    Ffin_trb->setDate(now);
    Tipo_trb_pend->setChecked(true);
    // setChecked does not emit clicked, so the period has to be hidden by hand for the initial
    // choice. Its start date still counts while hidden, because the pending listing prints it on
    // the opening lines.
    Peri_frm->hide();
    connect(Tipo_trb_pend, &QRadioButton::clicked, this, [this] { Peri_frm->hide(); });
    connect(Tipo_trb_hist, &QRadioButton::clicked, this, [this] { Peri_frm->show(); });
    Llen_mae(Tent_cbx, QStringLiteral("TIPOENTI_PRIN"));
    Tent_cbx->setCurrentIndex(-1);
    connect(Pint_ent, &QPushButton::clicked, this, [this] { Enti_pint(Pint_ent, Tent_cbx); });
    connect(Pint_mer, &QPushButton::clicked, this, [this] { Merc_pint(Pint_mer); });
    Tabi_ord({Tipo_trb_pend, Tipo_trb_hist, Fini_trb, Ffin_trb, Tent_cbx, Pint_ent, Pint_mer});
    resize(twipsToPx(9480), twipsToPx(2400));
}

bool FrmLCTE::running() const { return !Parametros->isEnabled(); }

void FrmLCTE::List_frm(const QString&)
{
    Hoja_lct();
    // Called however Hoja_lct ended, including when the selection was rejected or the template did
    // not open.
    Comm_bar()->Fina_vig();
}

void FrmLCTE::Hoja_lct()
{
    // Moving the focus away and processing events lets a field still being edited commit its value
    // before the parameters are read.
    Situacion()->setFocus();
    QApplication::processEvents();
    const QString entityTag = Pint_ent->property("Tag").toString();
    if (!Vali_sel(entityTag)) {
        Falt_inf();
        return;
    }
    // Disabling the frame makes running() true and blocks changes while processEvents is called
    // below. Any return added after this point has to enable it again, as the template failure
    // does.
    Parametros->setEnabled(false);
    if (!Abre_pln(par().Plan_par, QStringLiteral("FrmLCTE"))) {
        Parametros->setEnabled(true);
        return;
    }
    ListingFilter f;
    f.entityType = Codi_cbx(Tent_cbx).text();
    f.entityTag = entityTag;
    f.marketTag = Pint_mer->property("Tag").toString();
    f.userKey = par().Urgt_par;
    f.userCurrency = inicio().Mone_par;
    QStringList unrated;
    const QDate from = Fini_trb->date();
    int r = Fila_tit();
    int count = 0;
    if (Tipo_trb_hist->isChecked()) {
        Recordset entities = Abre_rst(Lct_ent_sql(f));
        // The total is kept at 1 or more, even when no entity matches.
        Avan_prg(QStringLiteral("I"), std::max(1, entities.rowCount()));
        for (; !entities.eof(); entities.moveNext()) {
            Avan_prg(QStringLiteral("A"));
            const int key = entities.text(0).toInt();
            Recordset start = Abre_rst(Lct_ini_sql(f, key, from), true);
            // Column 0 is the balance before the period and column 1 the names of earlier
            // documents without a rate, separated by a comma and a space. No row means a zero
            // balance and no names.
            Decimal balance = start.eof() ? Decimal() : Conv_val(start.field(0));
            const QStringList left =
                start.eof() ? QStringList() : start.text(1).split(QStringLiteral(", "), Qt::SkipEmptyParts);
            Recordset docs = Abre_rst(Lct_his_sql(f, key, from, Ffin_trb->date()), true);
            // An entity without documents in the period is left out, whatever its balance.
            if (docs.eof())
                continue;
            // Merged only after the test for documents, so an entity left out of the listing adds
            // no names to the final message.
            for (const QString& d : left)
                if (!unrated.contains(d))
                    unrated << d;
            band(++r, entities.text(2) + QStringLiteral("    (") + entities.text(1) + QLatin1Char(')'));
            opening(++r, from, balance);
            for (; !docs.eof(); docs.moveNext()) {
                // The counter runs across entities, so events are processed at document 1, 101,
                // 201 and so on, not at the start of each entity.
                if (count++ % 100 == 0)
                    QApplication::processEvents();
                line(++r, docs, balance, unrated);
            }
        }
    } else {
        Recordset dues = Abre_rst(Lct_pen_sql(f), true);
        Avan_prg(QStringLiteral("I"), std::max(1, dues.rowCount()));
        QString previous;
        Decimal balance;
        for (; !dues.eof(); dues.moveNext()) {
            Avan_prg(QStringLiteral("A"));
            const QString entity = dues.text(QStringLiteral("enti_rgt"));
            // Bands follow changes of entity, so the query has to return the rows of an entity
            // together; otherwise it would get a second band with its balance restarted. The count
            // test makes the first row open a band even if its entity text is empty like previous.
            if (count == 0 || entity != previous) {
                band(++r, dues.text(QStringLiteral("nomb_ent")) + QStringLiteral("    (")
                              + dues.text(QStringLiteral("enti_ent")) + QLatin1Char(')'));
                // Pending due dates carry nothing forward, so each entity starts from zero.
                balance = Decimal();
                opening(++r, from, balance);
                previous = entity;
            }
            if (count++ % 100 == 0)
                QApplication::processEvents();
            line(++r, dues, balance, unrated);
        }
    }
    // r is the last row written, or still the value from Fila_tit when nothing was listed.
    Fina_xls(r, 8);
    Avan_prg(QStringLiteral("F"));
    Parametros->setEnabled(true);
    // The parameters are enabled again before this, so the form is usable once the messages are
    // closed.
    Sinp_msg(unrated);
    if (inicio().Exit_par)
        Mens_box(QStringLiteral("CE"));
}

} // namespace velmor
