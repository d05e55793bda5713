#include "masters/FrmOPRA.h"

#include "core/literals.h"
#include "core/recordset.h"
#include "core/sqlexec.h"
#include "framework/FrmMDIS.h"
#include "framework/activity.h"
#include "framework/bindings.h"
#include "framework/combos.h"
#include "framework/exchange.h"
#include "framework/listviews.h"
#include "framework/lookups.h"
#include "framework/panels.h"
#include "framework/vocabulary.h"
#include "masters/FrmPRAC.h"
#include "masters/coveragechoice.h"
#include "masters/practicelookup.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QToolBar>

namespace velmor {

namespace {

// The width of a practice code in the list.
int practiceLength() { return Long_col(QStringLiteral("OBRASOCI_PRAC"), QStringLiteral("prac_oba")); }

QString blanks(int n) { return QString(n, QLatin1Char(' ')); }

// The stored list of a coverage, as far as its codes are in the catalogue.
QString storedSql(const QString& coverage)
{
    return QStringLiteral("select [PRACTICA_PRIN].prac_pra, [PRACTICA_PRIN].nomb_pra from [OBRASOCI_PRAC] "
                          "inner join [PRACTICA_PRIN] on [PRACTICA_PRIN].prac_pra = [OBRASOCI_PRAC].prac_oba "
                          "where [OBRASOCI_PRAC].obra_rgt = ")
           + coverage;
}

QLineEdit* entryBox(QGroupBox* panel, const QString& name, int length)
{
    auto* box = new QLineEdit(panel);
    box->setObjectName(name);
    if (length > 0)
        box->setMaxLength(length);
    rowLayout(panel)->addWidget(box);
    return box;
}

} // namespace

FrmOPRA::FrmOPRA() : Form(QStringLiteral("FrmOPRA"), QStringLiteral("AUTORIZACIÓN DE PRACTICAS POR COBERTURA MÉDICA"))
{
    Arma_bar({QStringLiteral("&Abrir"), QStringLiteral("&Ver"), QStringLiteral("|"), QStringLiteral("Ace&ptar")});

    Obra_cbx = Obra_cho(this, [this] { Obra_sel(); });

    Datos()->setTitle(QStringLiteral("Detalle de Prácticas Autorizadas"));
    Grid datos(Datos());
    Prac_bar = datos.put(Tool_new(Datos(), QStringLiteral("Prac_bar"),
                                  {QStringLiteral("Nuevo"), QStringLiteral("Abrir"), QStringLiteral("Eliminar"),
                                   QString(), QStringLiteral("Ver"), QString(), QStringLiteral("Pegar"), QString(),
                                   QStringLiteral("GuardarExcel"), QStringLiteral("PegarExcel")},
                                  [this](const QString& tag) { Prac_cmd(tag); }),
                         0, 0);

    Prac_hoj = datos.add<QTableWidget>(QStringLiteral("Prac_hoj"), 1, 0);
    Prac_hoj->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Prac_hoj->setSelectionBehavior(QAbstractItemView::SelectRows);
    Form_hoj(Prac_hoj, QStringLiteral("<Práctica") + blanks(2) + QStringLiteral("|<Descripción") + blanks(146));
    Prac_hoj->setMinimumHeight(240);

    Prac_act = datos.frame(QStringLiteral("Prac_act"), QString(), 2, 0);
    Row_add<QLabel>(Prac_act, QStringLiteral("Prac_lbl(0)"), QStringLiteral("Práctica :"));
    Prac_dat = {entryBox(Prac_act, QStringLiteral("Prac_dat(0)"), practiceLength()),
                entryBox(Prac_act, QStringLiteral("Prac_dat(1)"), 0)};
    Prac_dat[1]->setEnabled(false);
    Prac_dat[1]->setMinimumWidth(320);
    Prac_dat[0]->installEventFilter(this);
    setLookup(Prac_dat[0], [this] { Busq_abr(QStringLiteral("PRAC"), Prac_dat[0], QString()); });
    Prac_acc_ok = Row_add<QPushButton>(Prac_act, QStringLiteral("Prac_acc_ok"), QStringLiteral(" V"));
    Prac_acc_nok = Row_add<QPushButton>(Prac_act, QStringLiteral("Prac_acc_nok"), QStringLiteral("X"));
    connect(Prac_acc_ok, &QPushButton::clicked, this, [this] { Prac_ok(); });
    connect(Prac_acc_nok, &QPushButton::clicked, this, [this] { Prac_nok(); });
    Prac_act->hide();

    Asis_act = datos.frame(QStringLiteral("Asis_act"), QString(), 3, 0);
    Row_add<QLabel>(Asis_act, QStringLiteral("Asis_lbl(0)"), QStringLiteral("Práctica Inicial :"));
    Asis_dat = {entryBox(Asis_act, QStringLiteral("Asis_dat(0)"), practiceLength())};
    Row_add<QLabel>(Asis_act, QStringLiteral("Asis_lbl(1)"), QStringLiteral("Práctica Final :"));
    Asis_dat.append(entryBox(Asis_act, QStringLiteral("Asis_dat(1)"), practiceLength()));
    Asis_acc_ok = Row_add<QPushButton>(Asis_act, QStringLiteral("Asis_acc_ok"), QStringLiteral(" V"));
    Asis_acc_nok = Row_add<QPushButton>(Asis_act, QStringLiteral("Asis_acc_nok"), QStringLiteral("X"));
    connect(Asis_acc_ok, &QPushButton::clicked, this, [this] { Asis_ok(); });
    connect(Asis_acc_nok, &QPushButton::clicked, this, [this] { Asis_nok(); });
    Asis_act->hide();

    setEntry(Inicial_frm(), Obra_cbx);
    Tabi_ord({Obra_cbx, Asis_dat[0], Asis_dat[1], Asis_acc_ok, Asis_acc_nok, Prac_dat[0], Prac_dat[1], Prac_acc_ok,
              Prac_acc_nok, Prac_hoj});
    resize(760, 600);
}

QStringList FrmOPRA::confirmedActions() const { return {Act::Abrir}; }

bool FrmOPRA::Vali_frm(const QString&) { return !Codi_cbx(Obra_cbx).isEmpty(); }

QString FrmOPRA::Deta_trb(const QString&) const { return Text_cbx(Obra_cbx); }

bool FrmOPRA::Grab_frm(const QString&)
{
    const QString coverage = Codn_cbx(Obra_cbx);
    if (!Elim_sql(QStringLiteral("delete from [OBRASOCI_PRAC] where obra_rgt = ") + coverage))
        return false;
    if (Prac_hoj->rowCount() > 32767)
        return refuse(QStringLiteral("La Lista no Puede Tener Más de 32767 Prácticas !!"));
    for (int r = 0; r < Prac_hoj->rowCount(); ++r) {
        const QString code = cellText(Prac_hoj, r, 0);
        if (code.size() > practiceLength())
            return refuse(QStringLiteral("La Práctica %1 no Puede Tener Más de %2 Caracteres !!")
                              .arg(code, QString::number(practiceLength())));
        if (!Grab_sql(QStringLiteral("insert into [OBRASOCI_PRAC] (obra_rgt, secu_oba, prac_oba) values (%1, %2, %3)")
                          .arg(coverage, Lite_num(r + 1), Lite_txt(code))))
            return false;
    }
    return true;
}

bool FrmOPRA::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent*>(e)->reason();
        const bool leaving =
            reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && reason != Qt::MenuBarFocusReason;
        if (leaving && watched == Prac_dat[0] && Prac_act->isVisible() && !Prac_dat[0]->text().contains(u'+'))
            Prac_lee();
    }
    if (e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Escape || key == Qt::Key_F12) {
            if (Prac_act->isVisible()) {
                Prac_nok();
                return true;
            }
            if (Asis_act->isVisible()) {
                Asis_nok();
                return true;
            }
        }
    }
    return Form::eventFilter(watched, e);
}

void FrmOPRA::Obra_sel()
{
    Acti_vnt(QStringLiteral("I"), QStringLiteral("RIS"));
    Datos()->setEnabled(true);
    Acti_vnt(QStringLiteral("A"), QStringLiteral("IIH"));
    fill(storedSql(Codn_cbx(Obra_cbx)) + QStringLiteral(" order by [PRACTICA_PRIN].prac_pra"));
    Prac_hoj->setFocus(Qt::OtherFocusReason);
    Acti_vnt(QStringLiteral("F"), QString());
}

void FrmOPRA::fill(const QString& sql)
{
    Prac_hoj->setRowCount(0);
    Recordset rs = Abre_rst(sql);
    for (; rs.isOpen() && !rs.eof(); rs.moveNext()) {
        const int row = Prac_hoj->rowCount();
        Prac_hoj->insertRow(row);
        setCell(Prac_hoj, row, 0, rs.text(0));
        setCell(Prac_hoj, row, 1, rs.text(1));
    }
    if (Prac_hoj->rowCount() > 0)
        Prac_hoj->setCurrentCell(0, 0);
}

void FrmOPRA::Prac_cmd(const QString& tag)
{
    const EntryControls entry{Prac_dat[0], Prac_dat[1]};
    Item_hoj(tag, Prac_bar, Prac_hoj, Prac_act, entry);
    if (tag == Act::Ver) {
        Prac_ver();
    } else if (tag == QLatin1String("Pegar")) {
        Asis_act->show();
        Asis_dat[0]->setFocus(Qt::OtherFocusReason);
        lockBar(Prac_bar, true);
    } else if (tag == QLatin1String("GuardarExcel")) {
        Expo_hoj(Prac_hoj);
    } else if (tag == QLatin1String("PegarExcel")) {
        Impo_hoj(Prac_hoj);
    }
}

void FrmOPRA::Prac_lee() { Prac_dat[1]->setText(Prac_fnc(Prac_dat[0], QStringLiteral("O"))); }

void FrmOPRA::Prac_ok()
{
    Item_hoj_ok(Prac_bar, Prac_hoj, Prac_act, {Prac_dat[0], Prac_dat[1]}, !Prac_dat[0]->text().trimmed().isEmpty());
}

void FrmOPRA::Prac_nok() { Item_hoj_nok(Prac_bar, Prac_hoj, Prac_act); }

void FrmOPRA::Asis_ok()
{
    Asis_act->hide();
    const QString from = Asis_dat[0]->text();
    const QString to = Asis_dat[1]->text();
    if (from.trimmed().isEmpty() || to.trimmed().isEmpty()) {
        lockBar(Prac_bar, false);
        return;
    }
    Acti_vnt(QStringLiteral("I"), QStringLiteral("RIS"));
    const QString outside = storedSql(Codn_cbx(Obra_cbx))
                            + QStringLiteral(" and ([PRACTICA_PRIN].prac_pra < %1 or [PRACTICA_PRIN].prac_pra > %2)")
                                  .arg(Lite_txt(from), Lite_txt(to));
    const QString inside = QStringLiteral("select prac_pra, nomb_pra from [PRACTICA_PRIN] "
                                          "where prac_pra >= %1 and prac_pra <= %2")
                               .arg(Lite_txt(from), Lite_txt(to));
    Acti_vnt(QStringLiteral("A"), QStringLiteral("IIH"));
    fill(outside + QStringLiteral(" union all ") + inside + QStringLiteral(" order by 1"));
    Acti_vnt(QStringLiteral("F"), QString());
    lockBar(Prac_bar, false);
}

void FrmOPRA::Asis_nok()
{
    Asis_act->hide();
    lockBar(Prac_bar, false);
}

void FrmOPRA::Prac_ver()
{
    if (Prac_hoj->rowCount() == 0)
        return;
    FrmPRAC::Ver_pra(cellText(Prac_hoj, std::max(Prac_hoj->currentRow(), 0), 0));
}

} // namespace velmor
