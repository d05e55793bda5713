// The current-account form's queries: the mode's statement into the list, and the drill-down of a row.
#include "accounts/FrmCCTE.h"
#include "accounts/accountlist.h"
#include "accounts/cctemodes.h"
#include "accounts/logic/conversion.h"
#include "accounts/logic/entityfacts.h"
#include "admin/dispatch.h"
#include "core/recordset.h"
#include "core/sqlexec.h"
#include "core/values.h"
#include "documents/entityopener.h"
#include "documents/recordopening.h"
#include "framework/FrmMDIS.h"
#include "framework/activity.h"
#include "framework/combos.h"
#include "framework/listviews.h"
#include "framework/queryframes.h"
#include "framework/seams.h"
#include "framework/worklog.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTreeWidget>

namespace velmor {

using namespace accounts;
using namespace ccte;

void FrmCCTE::Cons_cte()
{
    // The mode is read once and captured by value, so the dispatch inside Cons_eje follows the
    // mode the query was started in. With no mode, or while a query is still running, the call
    // does nothing and the list stays as it is.
    const QString m = mode();
    if (m.isEmpty() || running())
        return;
    Cons_eje(Parametros, Anal_bar, [this, m] {
        if (in(m, OneEntityModes)) {
            // An empty name box means there is no entity to ask for, so the list is emptied rather
            // than left showing the rows of the one before.
            if (Nomb_trb_enti->text().isEmpty())
                Anal_lvw->clear();
            else
                Cons_ent();
        } else if (m == u"CNM") {
            Cons_mul();
        } else if (m == u"SLD") {
            Cons_sld();
        }
    });
}

// The statement of one entity. Pending and mixed statements need a single query; the historic one
// needs two, because its running balance starts from the documents before the period.
void FrmCCTE::Cons_ent()
{
    Agre_trb(this, QStringLiteral("Consulta"), Enti_trb->text() + QStringLiteral(" - ") + Nomb_trb_enti->text());
    Anal_lvw->clear();
    const AccountFilter f = filter();
    const int entity = Enti_key(f.entityType, Enti_trb->text(), f.userKey);
    // The key, the code and shownEntity_ record which entity the list shows. The values panel and
    // the workbook read these, not the code box, which may have been retyped since the query.
    Enti_rgx->setText(QString::number(entity));
    shownCode_ = Enti_trb->text();
    shownEntity_ = entity;
    const Kind k = kind();
    ListRows rows;
    if (k == Kind::Pending) {
        Recordset rs = Abre_rst(Pend_sql(f, entity, Fech_trb->date(), today()));
        rows = Fill_ent(rs, k, Decimal(), QDate(), today());
    } else if (k == Kind::Historic) {
        // Inic_sql sums the documents dated before Fini_trb, and Hist_sql lists those from that
        // day on. An opening sum of 100 followed by documents of 50 and -30 ends at a balance of
        // 120. The second field names the documents the sum could not convert.
        Recordset start = Abre_rst(Inic_sql(f, entity, Fini_trb->date()));
        const Decimal opening = start.eof() ? Decimal() : Conv_val(start.field(0));
        const QString left = start.eof() ? QString() : start.text(1);
        Recordset rs = Abre_rst(Hist_sql(f, entity, Fini_trb->date(), Ffin_trb->date()));
        rows = Fill_ent(rs, k, opening, Fini_trb->date(), today(), left);
    } else {
        Recordset rs = Abre_rst(Mixt_sql(f, entity, Fini_trb->date(), Ffin_trb->date()), true);
        // Fill_ent writes no opening row for the mixed kind, so the zero opening and the empty
        // date are not shown.
        rows = Fill_ent(rs, k, Decimal(), QDate(), today());
    }
    Fill_lvw(Anal_lvw, rows);
}

void FrmCCTE::Cons_mul()
{
    Agre_trb(this, QStringLiteral("Consulta"), Text_cbx(Tent_cbx));
    const AccountFilter f = filter();
    const Kind k = kind();
    QString sql;
    if (k == Kind::Pending)
        sql = Mult_pen_sql(f, Fech_trb->date(), today());
    else if (k == Kind::Historic)
        sql = Mult_his_sql(f, Fini_trb->date(), Ffin_trb->date());
    else
        sql = Mult_mix_sql(f, Fini_trb->date(), Ffin_trb->date());
    Recordset rs = Abre_rst(sql, true);
    Fill_lvw(Anal_lvw, Fill_mul(rs, k, today()));
}

void FrmCCTE::Cons_sld()
{
    const AccountFilter f = filter();
    if (Tipo_trb0->isChecked()) {
        Agre_trb(this, QStringLiteral("Consulta"), Text_cbx(Tent_cbx));
        Cols_lvw(Anal_lvw, currentBalanceColumns());
        Recordset rs = Abre_rst(Sald_act_sql(f, Fech_trb->date()), true);
        Fill_lvw(Anal_lvw, Fill_act(rs));
    } else if (Tipo_trb1->isChecked()) {
        Cols_lvw(Anal_lvw, datedBalanceColumns());
        Recordset rs = Abre_rst(Sald_fec_sql(f, Fech_trb->date()), true);
        Fill_lvw(Anal_lvw, Fill_fec(rs));
    }
}

// Column 0 tells what a row stands for: a plain number is a document key, and "E" with a number is
// an entity key. "1234" opens the document, "E57" the entity in CNM, or a new statement form in
// SLD. Blank and total rows have an empty column 0 and do nothing.
void FrmCCTE::Anal_dbl()
{
    if (Anal_lvw->topLevelItemCount() == 0) {
        Mens_box(QStringLiteral("HV"));
        return;
    }
    const QTreeWidgetItem* row = selectedRow();
    const QString text = row->text(0);
    const QString m = mode();
    // toInt gives 0 for text that is not wholly a number, so "E57" falls through to the entity
    // test below, and an opening row with key "0" opens nothing.
    if (in(m, DocumentModes) && text.toInt() != 0) {
        Comp_abr(text);
        return;
    }
    if (!text.startsWith(QLatin1Char('E')) || text.mid(1).toInt() == 0)
        return;
    const QString key = text.mid(1);
    if (m == u"CNM") {
        Enti_abr(QString(), key);
        return;
    }
    if (m != u"SLD")
        return;
    const EntityName e = Enti_nom(key);
    if (!e.found)
        return;
    Form* f = newForm(QStringLiteral("FrmCCTE"));
    if (!f)
        return;
    // The new form takes over this form's branch, currency and date, so its statement is asked on
    // the same terms as the balance clicked. The entity's type, code and name come from Enti_nom,
    // and the form is handed to Most_frm only once filled.
    f->findChild<QLabel*>(QStringLiteral("Tcns_fij"))->setProperty("Tag", QStringLiteral("CNP"));
    Sele_cbx(f->findChild<QComboBox*>(QStringLiteral("Sucu_cbx")), Codi_cbx(Sucu_cbx).text());
    Sele_cbx(f->findChild<QComboBox*>(QStringLiteral("Tent_cbx")), e.type.trimmed());
    Sele_cbx(f->findChild<QComboBox*>(QStringLiteral("Mone_cbx")), Codi_cbx(Mone_cbx).text());
    f->findChild<QDateEdit*>(QStringLiteral("Fech_trb"))->setDate(Fech_trb->date());
    f->findChild<QLineEdit*>(QStringLiteral("Enti_trb"))->setText(e.code);
    f->findChild<QLineEdit*>(QStringLiteral("Nomb_trb_enti"))->setText(e.name);
    Most_frm(f, QStringLiteral("BBCA"), QString(), false, QString());
}

} // namespace velmor
