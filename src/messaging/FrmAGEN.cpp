#include "messaging/FrmAGEN.h"

#include "admin/FrmUSUA.h"
#include "admin/grantstree.h"
#include "admin/logic/grants.h"
#include "core/literals.h"
#include "core/params.h"
#include "core/recordset.h"
#include "core/sqlexec.h"
#include "core/transaction.h"
#include "core/ui.h"
#include "core/values.h"
#include "framework/bindings.h"
#include "framework/convert.h"
#include "framework/listviews.h"
#include "framework/lookups.h"
#include "framework/messages.h"
#include "framework/output.h"
#include "framework/panels.h"
#include "framework/progress.h"
#include "framework/startparams.h"
#include "framework/templates.h"
#include "framework/vocabulary.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTreeWidget>

namespace velmor {

namespace {

const QString TEL = QStringLiteral("TEL");
const QString COM = QStringLiteral("COM");
const QString DateFormat = QStringLiteral("dd/MM/yyyy");
// The record key of a phone-book row; a diary row keeps it as its text.
constexpr int KeyRole = Qt::UserRole + 1;

QString blanks(int n) { return QString(n, QLatin1Char(' ')); }

QString user() { return Lite_txt(par().Usua_par); }

// The search phrase of the list statements, with the user's "%" and "_" taken as letters.
QString likeOf(const QString& pattern) { return Lite_txt(pattern) + QStringLiteral(" escape '\\'"); }

// The reminder of a commitment: a message to its user, due at its date and hour, kept with the
// commitment's key so that a change or a deletion of the commitment reaches it.
bool writeReminder(int commitment, const QString& code, const QDate& date, const QString& hour, const QString& text)
{
    const int dest = Usua_key(code);
    if (dest == 0)
        return false;
    const QDateTime due(date, QTime::fromString(hour, QStringLiteral("HH:mm")));
    return Agre_mns(dest, due, QStringLiteral("AGENDA DE COMPROMISOS"), text, text, 0, QStringLiteral("M"), 1,
                    QDateTime(), par().Urgt_par.toInt(), QStringLiteral("AGC"), commitment)
           > 0;
}

QString pendingReminders(int commitment)
{
    return QStringLiteral(" from [MENSAJES_PRIN] where [MENSAJES_PRIN].area_mns='AGC' and [MENSAJES_PRIN].regi_rgt=")
           + QString::number(commitment)
           + QStringLiteral(" and not exists (select 1 from [MENSAJES_ACEP] "
                            "where [MENSAJES_ACEP].mens_rgt=[MENSAJES_PRIN].mens_rgt)");
}

} // namespace

FrmAGEN::FrmAGEN() : Form(QStringLiteral("FrmAGEN"), QStringLiteral("AGENDAS"))
{
    Arma_bar({Act::Actualizar, Act::Sep, Act::Buscar, Act::Sep, Act::Nuevo, Act::Abrir, Act::Eliminar, Act::Sep,
              Act::Imprimir, Act::Guardar, Act::Enviar});
    setStretch(QStringLiteral("VH"));
    setRightsFree(true);

    Para_frm = Body_new<QGroupBox>(QStringLiteral("Para_frm"), QStringLiteral("Parámetros"));
    Tcns_fij = Row_add<QLabel>(Para_frm, QStringLiteral("Tcns_fij"), QString());
    Para_frm->hide();
    Datos()->hide();

    Fras_frm = Body_new<QGroupBox>(QStringLiteral("Fras_frm"), QStringLiteral("Frase a Buscar + F5 (Actualizar)"));
    Fras_trb = Row_add<QLineEdit>(Fras_frm, QStringLiteral("Fras_trb"), QString());
    Ampl_trb = Row_add<QCheckBox>(Fras_frm, QStringLiteral("Ampl_trb"), QStringLiteral("Búsqueda Am&pliada"));
    Ampl_trb->setToolTip(QStringLiteral("Activación de Búsqueda Ampliada"));
    Fras_frm->hide();

    Agen_lvw = Body_new<QTreeWidget>(QStringLiteral("Agen_lvw"), 1);
    Agen_lvw->setRootIsDecorated(false);
    Agen_lvw->setMinimumSize(twipsToPx(11200), twipsToPx(3000));
    // A wide screen gets a larger type in the list.
    if (const QScreen* screen = QGuiApplication::primaryScreen();
        screen && pxToTwips(screen->size().width()) >= 15360) {
        QFont f = Agen_lvw->font();
        f.setPointSize(10);
        Agen_lvw->setFont(f);
    }
    connect(Agen_lvw->header(), &QHeaderView::sectionClicked, this,
            [this](int section) { Orde_lvw(Agen_lvw, section + 1); });

    Tele_act = Body_new<QGroupBox>(QStringLiteral("Tele_act"), QString());
    const auto phone = [](const char* column) {
        return Long_col(QStringLiteral("AGENDAS_TELE"), QLatin1String(column));
    };
    Tele_dat_nomb = addText(Tele_act, QStringLiteral("Tele_dat_nomb"), QStringLiteral("Nombre :"), phone("nomb_agt"));
    Tele_dat_tele = addText(Tele_act, QStringLiteral("Tele_dat_tele"), QStringLiteral("Teléfono :"), phone("tele_agt"));
    Tele_dat_mail = addText(Tele_act, QStringLiteral("Tele_dat_mail"), QStringLiteral("Email :"), phone("mail_agt"));
    Cont_frm_Infl = new OptionGroup(Tele_act, QStringLiteral("Cont_frm_Infl"), QStringLiteral("Pertenencia"));
    Tele_dat_part =
        Cont_frm_Infl->add(QStringLiteral("Tele_dat_part"), QStringLiteral("Particular"), QStringLiteral("P"));
    Tele_dat_grup = Cont_frm_Infl->add(QStringLiteral("Tele_dat_grup"), QStringLiteral("Grupal"), QStringLiteral("G"));
    static_cast<QFormLayout*>(Tele_act->layout())->addRow(Cont_frm_Infl);
    Tele_dat_pert = Hide_box(Tele_act, QStringLiteral("Tele_dat_pert"));
    // The accept (" V") and drop ("X") buttons closing a panel.
    auto buttons = [](QGroupBox* frame, const QString& prefix, QPushButton*& ok, QPushButton*& nok) {
        auto* row = new QHBoxLayout;
        ok = new QPushButton(QStringLiteral(" V"), frame);
        ok->setObjectName(prefix + QStringLiteral("_acc_ok"));
        nok = new QPushButton(QStringLiteral("X"), frame);
        nok->setObjectName(prefix + QStringLiteral("_acc_nok"));
        row->addWidget(ok);
        row->addWidget(nok);
        static_cast<QFormLayout*>(frame->layout())->addRow(row);
    };
    buttons(Tele_act, QStringLiteral("Tele"), Tele_acc_ok, Tele_acc_nok);
    Tele_act->hide();

    Comp_act = Body_new<QGroupBox>(QStringLiteral("Comp_act"), QString());
    const QStringList labels = {QString(),
                                QStringLiteral("Usuario Destino :"),
                                QString(),
                                QStringLiteral("Fecha :"),
                                QStringLiteral("Hora :"),
                                QStringLiteral("Mensaje :"),
                                QString()};
    const int lengths[] = {0, Long_col(QStringLiteral("AGENDAS_COMP"), QStringLiteral("usua_agc")), 0,
                           0, Long_col(QStringLiteral("AGENDAS_COMP"), QStringLiteral("hora_agc")), 0,
                           0};
    for (int i = 0; i < labels.size(); ++i) {
        QLineEdit* e = addText(Comp_act, QStringLiteral("Comp_dat(%1)").arg(i), labels[i], lengths[i]);
        if (labels[i].isEmpty()) {
            e->hide();
            e->setEnabled(i == 0);
            static_cast<QFormLayout*>(Comp_act->layout())->setRowVisible(e, false);
        }
        Comp_dat << e;
    }
    Fech_box(Comp_dat[3], true);
    setLookup(Comp_dat[1], [this] { Busq_tec(KeyPlusMain, QStringLiteral("USUA"), Comp_dat[1], QStringLiteral("U")); });
    buttons(Comp_act, QStringLiteral("Comp"), Comp_acc_ok, Comp_acc_nok);
    Comp_act->hide();

    // The pertenencia box and its options follow each other.
    connect(Tele_dat_pert, &QLineEdit::textChanged, this, [this](const QString& t) {
        Cont_frm_Infl->setCode(t == QLatin1String("P") ? QStringLiteral("P") : QStringLiteral("G"));
    });
    for (QRadioButton* r : {Tele_dat_part, Tele_dat_grup})
        connect(r, &QRadioButton::toggled, this, [this, r](bool on) {
            const QString code = r == Tele_dat_part ? QStringLiteral("P") : QStringLiteral("G");
            if (on && Tele_dat_pert->text() != code)
                Tele_dat_pert->setText(code);
        });
    connect(Tele_acc_ok, &QPushButton::clicked, this, [this] { Tele_ok(); });
    connect(Tele_acc_nok, &QPushButton::clicked, this, [this] { dropPanel(); });
    connect(Comp_acc_ok, &QPushButton::clicked, this, [this] { Comp_ok(); });
    connect(Comp_acc_nok, &QPushButton::clicked, this, [this] { dropPanel(); });
    // The panels' boxes were built inside their frames, which the form watched before they held any.
    QList<QWidget*> watched{Fras_trb, Ampl_trb, Agen_lvw, Tele_dat_nomb, Tele_dat_tele, Tele_dat_mail};
    watched += QList<QWidget*>(Comp_dat.begin(), Comp_dat.end());
    for (QWidget* w : watched)
        w->installEventFilter(this);

    Tabi_ord({Comp_dat[0], Comp_dat[1], Comp_dat[2], Comp_dat[3], Comp_dat[4], Comp_dat[5], Comp_acc_ok, Comp_acc_nok,
              Tele_dat_nomb, Tele_dat_tele, Tele_dat_mail, Tele_dat_part, Tele_dat_grup, Tele_acc_ok, Tele_acc_nok});
}

QString FrmAGEN::mode() const { return Tcns_fij->text(); }

bool FrmAGEN::phoneBook() const { return mode() == TEL; }

void FrmAGEN::showEvent(QShowEvent* e)
{
    Form::showEvent(e);
    setUp();
}

void FrmAGEN::setUp()
{
    const QString tag = Tcns_fij->property("Tag").toString();
    if (tag.isEmpty())
        return;
    Tcns_fij->setText(tag);
    Tcns_fij->setProperty("Tag", QString());
    QString caption;
    if (tag == TEL) {
        caption = QStringLiteral("AGENDA TELEFÓNICA");
        Agen_lvw->setProperty("ImageList", Chic_ico());
        Cols_lvw(Agen_lvw, QStringLiteral("<Nombre") + blanks(73) + QStringLiteral("|<Teléfonos") + blanks(79)
                               + QStringLiteral("|<Email") + blanks(48) + QStringLiteral("|"));
        Agen_lvw->hideColumn(3);
    } else {
        caption = QStringLiteral("AGENDA DE COMPROMISOS");
        Cols_lvw(Agen_lvw, QStringLiteral("||||<Hora") + blanks(6) + QStringLiteral("|<Mensaje") + blanks(169)
                               + QStringLiteral("|"));
        for (int c : {0, 1, 2, 3, 6})
            Agen_lvw->hideColumn(c);
    }
    const QString title = caption + QStringLiteral(" (") + par().Base_par + QLatin1Char(')');
    setWindowTitle(title);
}

int FrmAGEN::rowKey(const QTreeWidgetItem* row)
{
    if (!row)
        return 0;
    const QVariant key = row->data(0, KeyRole);
    return key.isValid() ? key.toInt() : row->text(0).toInt();
}

void FrmAGEN::actionSet(const QString& action) { Acci_age(action); }

void FrmAGEN::Acci_age(const QString& action)
{
    const bool tel = phoneBook();
    int doomed = 0;
    if (action == Act::Eliminar && Agen_lvw->topLevelItemCount() > 0)
        doomed = rowKey(Agen_lvw->currentItem());
    if (action == Act::Abrir)
        openKey_ = rowKey(Agen_lvw->currentItem());
    else if (action == Act::Nuevo)
        openKey_ = 0;
    if (tel)
        Itex_lvw(action, Comm_bar(), Agen_lvw, Tele_act, {Tele_dat_nomb, Tele_dat_tele, Tele_dat_mail, Tele_dat_pert});
    else
        Item_lvw(action, Comm_bar(), Agen_lvw, Comp_act, EntryControls(Comp_dat.begin(), Comp_dat.end()));

    if (action == Act::Actualizar) {
        Llen_age();
    } else if (action == Act::Buscar) {
        Fras_frm->show();
        Fras_trb->setFocus();
    } else if (action == Act::Nuevo) {
        Tele_dat_pert->setText(QStringLiteral("P"));
    } else if ((action == Act::Imprimir || action == Act::Guardar || action == Act::Enviar)
               && !inicio().Sali_par.isEmpty()) {
        Impr_age();
    } else if (action == Act::Eliminar && doomed > 0) {
        if (tel) {
            Elim_sql(QStringLiteral("delete from [AGENDAS_TELE] where [AGENDAS_TELE].agen_agt=")
                     + QString::number(doomed));
        } else {
            // The commitment goes with the reminder it has not yet given.
            Transaction::run(nullptr, [doomed] {
                return Elim_sql(QStringLiteral("delete") + pendingReminders(doomed))
                       && Elim_sql(QStringLiteral("delete from [AGENDAS_COMP] where [AGENDAS_COMP].agen_agc=")
                                   + QString::number(doomed));
            });
        }
    }
}

void FrmAGEN::Llen_age()
{
    const bool search = Fras_frm->isVisible();
    Agen_lvw->clear();
    QString phrase = Fras_trb->text();
    while (phrase.startsWith(QLatin1Char(' ')))
        phrase.remove(0, 1);
    Fras_trb->setText(phrase);
    Fras_frm->hide();
    if (phoneBook()) {
        QString sql = QStringLiteral("select agen_agt, tipo_agt, nomb_agt, tele_agt, mail_agt from [AGENDAS_TELE] "
                                     "where ([AGENDAS_TELE].tipo_agt='G' or [AGENDAS_TELE].usua_agt=")
                      + user() + QStringLiteral(")");
        if (search) {
            const QString pattern =
                (Ampl_trb->isChecked() ? QStringLiteral("%") : QString()) + Like_esc(phrase) + QStringLiteral("%");
            sql += QStringLiteral(" and ([AGENDAS_TELE].nomb_agt like ") + likeOf(pattern)
                   + QStringLiteral(" or [AGENDAS_TELE].tele_agt like ") + likeOf(pattern) + QStringLiteral(")");
        }
        sql += QStringLiteral(" order by nomb_agt");
        for (Recordset rs = Abre_rst(sql); !rs.eof(); rs.moveNext()) {
            QTreeWidgetItem* row = Agre_lvw(Agen_lvw, {rs.text(2), rs.text(3), rs.text(4), rs.text(1)});
            row->setData(0, KeyRole, rs.field(0).toInt());
            Icsm_lvw(row, rs.text(1) == QLatin1String("P") ? QStringLiteral("Usuario") : QStringLiteral("Grupo"));
        }
        return;
    }
    QString sql = QStringLiteral("select agen_agc, usua_agc, nomb_usu, fech_agc, hora_agc, text_agc, esta_agc "
                                 "from [AGENDAS_COMP] "
                                 "inner join [USUARIOS_PRIN] on [USUARIOS_PRIN].usua_usu=[AGENDAS_COMP].usua_agc "
                                 "where [AGENDAS_COMP].usua_agc=")
                  + user() + QLatin1Char(' ');
    if (search)
        sql += QStringLiteral(" and [AGENDAS_COMP].text_agc like ") + likeOf(Like_esc(phrase) + QStringLiteral("%"));
    else
        sql += QStringLiteral(" and [AGENDAS_COMP].fech_agc>=") + Lite_fch(clockNow().date());
    sql += QStringLiteral(" order by fech_agc, hora_agc");
    QDate shown;
    for (Recordset rs = Abre_rst(sql); !rs.eof(); rs.moveNext()) {
        ui().processEvents();
        const QDate date = rs.field(3).toDate();
        const QString dateText = date.toString(DateFormat);
        if (!shown.isValid() || date != shown) {
            shown = date;
            Agre_lvw(Agen_lvw, {QString(), QString(), QString(), QString(), QString(), dateText, QString()});
        }
        Agre_lvw(Agen_lvw, {rs.text(0), rs.text(1), rs.text(2), dateText, rs.text(4), rs.text(5), rs.text(6)});
    }
}

void FrmAGEN::Impr_age()
{
    const bool tel = phoneBook();
    if (!openListingSheet(par().Plan_par, QStringLiteral("FrmAGEN"), tel ? 1 : 2))
        return;
    int row = std::max(2, Fila_tit());
    Llen_rng(workbook::Value(par().Usua_par), QStringLiteral("A"), row);
    const int rows = Agen_lvw->topLevelItemCount();
    Avan_prg(QStringLiteral("I"), rows);
    ++row;
    workbook::Sheet* s = plantilla().current();
    for (int i = 0; i < rows; ++i) {
        const QTreeWidgetItem* item = Agen_lvw->topLevelItem(i);
        Avan_prg(QStringLiteral("A"));
        ++row;
        if (tel) {
            Llen_rng({workbook::Value(item->text(0)), workbook::Value(item->text(1)), workbook::Value(item->text(2))},
                     QStringLiteral("A:C"), row);
        } else if (!item->text(4).isEmpty()) {
            Llen_rng({workbook::Value(item->text(4)), workbook::Value(item->text(5))}, QStringLiteral("A:B"), row);
        } else if (s) {
            // A date heads its commitments: framed across both columns.
            const workbook::Range both{row, 1, row, 2};
            s->setBorder(both, workbook::Border::box(workbook::Line::Thin));
            s->merge(both);
            Llen_rng(workbook::Value(item->text(5)), QStringLiteral("A"), row);
        }
    }
    if (s)
        for (int c = 1; c <= (tel ? 3 : 2); ++c) {
            workbook::Border b = s->format(row, c).border;
            b.bottom = workbook::Line::Thin;
            s->setBorder(workbook::Range::cell(row, c), b);
        }
    Ejec_mac(QStringLiteral("ZERN"));
    Sali_pln();
    Avan_prg(QStringLiteral("F"));
}

void FrmAGEN::Tele_ok()
{
    // The entry is written before the list takes it: a text longer than its box is refused first.
    if (!Long_ent(Agen_lvw, {Tele_dat_nomb, Tele_dat_tele, Tele_dat_mail, Tele_dat_pert}))
        return;
    for (QLineEdit* e : {Tele_dat_nomb, Tele_dat_tele, Tele_dat_mail})
        e->setText(Norm_txt(e->text()));
    const bool complete = !Tele_dat_nomb->text().isEmpty() && !Tele_dat_tele->text().isEmpty();
    const QString act = action();
    int added = 0;
    if (complete && act == Act::Nuevo) {
        added = Rspt_sql(QStringLiteral("insert into [AGENDAS_TELE] (usua_agt, tipo_agt, nomb_agt, tele_agt, mail_agt) "
                                        "values (")
                         + user() + QLatin1Char(',') + Lite_txt(Tele_dat_pert->text()) + QLatin1Char(',')
                         + Lite_txt(Tele_dat_nomb->text()) + QLatin1Char(',') + Lite_txt(Tele_dat_tele->text())
                         + QLatin1Char(',') + Lite_txt(Tele_dat_mail->text()) + QStringLiteral(") returning agen_agt"))
                    .toInt();
        if (added == 0)
            return; // the failure was told; the panel keeps what was typed
    } else if (complete && act == Act::Abrir && openKey_ > 0) {
        if (!Grab_sql(QStringLiteral("update [AGENDAS_TELE] set tipo_agt=") + Lite_txt(Tele_dat_pert->text())
                      + QStringLiteral(",nomb_agt=") + Lite_txt(Tele_dat_nomb->text()) + QStringLiteral(",tele_agt=")
                      + Lite_txt(Tele_dat_tele->text()) + QStringLiteral(",mail_agt=") + Lite_txt(Tele_dat_mail->text())
                      + QStringLiteral(" where [AGENDAS_TELE].agen_agt=") + QString::number(openKey_)))
            return;
    }
    Itex_lvw_ok(Comm_bar(), Agen_lvw, Tele_act, {Tele_dat_nomb, Tele_dat_tele, Tele_dat_mail, Tele_dat_pert}, complete);
    if (!complete)
        return;
    if (added > 0) {
        // The new row is the record just written: it can be opened and deleted before a refresh.
        if (QTreeWidgetItem* row = Agen_lvw->currentItem())
            row->setData(0, KeyRole, added);
        // Every new entry starts private; sharing it is the user's choice each time.
        Tele_dat_pert->setText(QStringLiteral("P"));
    }
}

void FrmAGEN::Comp_ok()
{
    // The boxes' own checks have told what is wrong: the accept only refuses.
    if (!Long_ent(Agen_lvw, EntryControls(Comp_dat.begin(), Comp_dat.end())))
        return;
    const QDate date = typedDate(Comp_dat[3]);
    const bool complete =
        typedTime(Comp_dat[4]->text()).has_value() && !Comp_dat[2]->text().isEmpty() && date.isValid();
    const QString act = action();
    const QString code = Comp_dat[1]->text();
    const QString text = Comp_dat[5]->text();
    if (complete && act == Act::Nuevo) {
        int added = 0;
        const bool written = Transaction::run(nullptr, [&] {
            added = Rspt_sql(QStringLiteral("insert into [AGENDAS_COMP] (usua_agc, fech_agc, hora_agc, text_agc, "
                                            "esta_agc, usua_agc_emis, fech_agc_emis) values (")
                             + Lite_txt(code) + QLatin1Char(',') + Lite_fhr(date.startOfDay()) + QLatin1Char(',')
                             + Lite_txt(Comp_dat[4]->text()) + QLatin1Char(',') + Lite_txt(text)
                             + QStringLiteral(",'P',") + user() + QStringLiteral(",localtimestamp) returning agen_agc"))
                        .toInt();
            return added > 0 && writeReminder(added, code, date, Comp_dat[4]->text(), text);
        });
        if (!written)
            return;
        Comp_dat[0]->setText(QString::number(added));
    } else if (complete && act == Act::Abrir && openKey_ > 0) {
        const int key = openKey_;
        const bool written = Transaction::run(nullptr, [&] {
            const Recordset was = Abre_rst(QStringLiteral("select usua_agc, fech_agc, hora_agc, "
                                                          "(select count(*)")
                                           + pendingReminders(key)
                                           + QStringLiteral("), text_agc from [AGENDAS_COMP] where "
                                                            "[AGENDAS_COMP].agen_agc=")
                                           + QString::number(key));
            if (!was.isOpen())
                return false;
            if (was.eof())
                return true; // deleted by another user meanwhile: nothing to change
            const bool moved =
                was.text(0) != code || was.field(1).toDate() != date || was.text(2) != Comp_dat[4]->text();
            const bool pending = was.field(3).toInt() > 0;
            if (!Grab_sql(QStringLiteral("update [AGENDAS_COMP] set usua_agc=") + Lite_txt(code)
                          + QStringLiteral(",fech_agc=") + Lite_fhr(date.startOfDay()) + QStringLiteral(",hora_agc=")
                          + Lite_txt(Comp_dat[4]->text()) + QStringLiteral(",text_agc=") + Lite_txt(text)
                          + QStringLiteral(" where [AGENDAS_COMP].agen_agc=") + QString::number(key)))
                return false;
            // The reminder still to come follows the commitment; a moved one is given again. One
            // left as it was keeps its reminder.
            if (!moved && (!pending || was.text(4) == text))
                return true;
            return Elim_sql(QStringLiteral("delete") + pendingReminders(key))
                   && writeReminder(key, code, date, Comp_dat[4]->text(), text);
        });
        if (!written)
            return;
    }
    Item_lvw_ok(Comm_bar(), Agen_lvw, Comp_act, EntryControls(Comp_dat.begin(), Comp_dat.end()), complete);
}

void FrmAGEN::dropPanel()
{
    Item_hoj_nok(Comm_bar(), Agen_lvw, phoneBook() ? Tele_act : Comp_act);
    openKey_ = 0;
}

void FrmAGEN::enterBox(QLineEdit* box)
{
    if (!box->text().isEmpty())
        return;
    if (box == Comp_dat[1])
        box->setText(par().Usua_par);
    else if (box == Comp_dat[3])
        box->setText(clockNow().date().toString(DateFormat));
    else if (box == Comp_dat[4])
        box->setText(clockNow().time().toString(QStringLiteral("HH:mm")));
    box->selectAll();
}

void FrmAGEN::leaveBox(QLineEdit* box)
{
    if (box == Tele_dat_nomb || box == Tele_dat_tele || box == Tele_dat_mail) {
        box->setText(Norm_txt(box->text()));
    } else if (box == Comp_dat[1]) {
        Comp_dat[2]->setText(FrmUSUA::Usua_fnc(box, QStringLiteral("U"), QStringLiteral("O")));
    } else if (box == Comp_dat[4]) {
        LineField f(box);
        Vali_hor(f, QStringLiteral("O"));
    }
}

bool FrmAGEN::eventFilter(QObject* watched, QEvent* e)
{
    auto* box = qobject_cast<QLineEdit*>(watched);
    const bool inPanel = box && (Comp_dat.contains(box) || box->parentWidget() == Tele_act);
    if (inPanel && e->type() == QEvent::FocusIn)
        enterBox(box);
    // Another window taking the keyboard is no leaving of the box.
    if (inPanel && e->type() == QEvent::FocusOut && box->parentWidget()->isVisible()
        && static_cast<QFocusEvent*>(e)->reason() != Qt::ActiveWindowFocusReason
        && static_cast<QFocusEvent*>(e)->reason() != Qt::PopupFocusReason)
        leaveBox(box);
    if (e->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(e);
        const int key = k->key();
        if (key == Qt::Key_F5 && !(k->modifiers() & Qt::ShiftModifier)) {
            Llen_age();
            return true;
        }
        if (key == Qt::Key_Escape || key == Qt::Key_F12) {
            if (Tele_act->isVisible() || Comp_act->isVisible()) {
                dropPanel();
                return true;
            }
        }
        const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
        if (enter && (watched == Fras_trb || watched == Ampl_trb)) {
            Llen_age();
            return true;
        }
        if (watched == Agen_lvw && (enter || key == Qt::Key_Insert || key == Qt::Key_Delete)) {
            Acci_age(key == Qt::Key_Insert ? QString(Act::Nuevo)
                     : enter               ? QString(Act::Abrir)
                                           : QString(Act::Eliminar));
            return true;
        }
    }
    return Form::eventFilter(watched, e);
}

} // namespace velmor
