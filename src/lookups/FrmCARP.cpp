#include "lookups/FrmCARP.h"

#include "core/literals.h"
#include "core/recordset.h"
#include "core/sqlexec.h"
#include "core/ui.h"
#include "core/values.h"
#include "framework/actions.h"
#include "framework/bindings.h"
#include "framework/commandbar.h"
#include "framework/lookups.h"
#include "framework/vocabulary.h"
#include "lookups/masters.h"

#include <QGroupBox>
#include <QIcon>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace velmor {

namespace {

// Every option of the characteristics of area "CPT" (mark 0), then the options chosen for the
// folder with their texts (mark 1), each chosen option right after its catalogue row.
QString characteristicsSql(const QString& code)
{
    return QStringLiteral(
               "select 0 as orden, c.cara_car, c.nomb_car, s.scar_rgt, s.oexh_cas, s.nomb_cas, '' as deta_cpz "
               "from [CARACTER_PRIN] c join [CARACTER_SCAR] s on s.cara_rgt = c.cara_rgt "
               "where c.area_car = 'CPT' "
               "union all "
               "select 1, c.cara_car, c.nomb_car, s.scar_rgt, s.oexh_cas, s.nomb_cas, z.deta_cpz "
               "from [CARACTER_PRIN] c join [CARACTER_SCAR] s on s.cara_rgt = c.cara_rgt "
               "join [CARPETAS_CARA] z on z.scar_rgt = s.scar_rgt "
               "join [CARPETAS_PRIN] p on p.carp_rgt = z.carp_rgt "
               "where c.area_car = 'CPT' and p.carp_cpt = %1 "
               "order by 3, 2, 5, 6, 4, 1")
        .arg(Lite_nrm(code));
}

} // namespace

FrmCARP::FrmCARP() : Form(QStringLiteral("FrmCARP"), QStringLiteral("CARPETAS"))
{
    Arma_bar({Act::ABM});
    Carp_trb = rec.key(addCode(QStringLiteral("Carp_frm"), QStringLiteral("Carp_trb")), QStringLiteral("carp_cpt"),
                       QStringLiteral("Carpeta"));

    Grid grid(Datos());
    Nomb_trb = grid.field<QLineEdit>(rec, QStringLiteral("Nomb_trb"), QStringLiteral("Nombre"),
                                     QStringLiteral("nomb_cpt"), {0, 0}, Bind::Required);
    Aler_acc = grid.put(
        Aler_img(Datos(), [this] { Avis_vnt(QStringLiteral("CARP"), Carp_trb->text(), Nomb_trb->text()); }), 0, 1);
    Obse_trb = grid.field<QLineEdit>(deta, QStringLiteral("Obse_trb"), QStringLiteral("Observaciones"),
                                     QStringLiteral("obse_cpd"), {1, 0});
    Cara_frm = grid.frame(QStringLiteral("Cara_frm"), QStringLiteral("Características"), 2, 0, 1, 2);
    auto* cara = new QVBoxLayout(Cara_frm);
    Cara_tab = Ctrl_new<QTabBar>(Cara_frm, QStringLiteral("Cara_tab"));
    strips_ = new QStackedWidget(Cara_frm);
    cara->addWidget(strips_);
    Cara_trb = Ctrl_new<QLineEdit>(Cara_frm, QStringLiteral("Cara_trb"));
    Long_box(Cara_trb, QStringLiteral("CARPETAS_CARA"), QStringLiteral("deta_cpz"));
    Cara_frm->hide();
    grid.stretch(0);

    connect(Cara_tab, &QTabBar::currentChanged, this, &FrmCARP::Cara_clk);
    connect(Cara_trb, &QLineEdit::textEdited, this, [this](const QString& text) {
        const int n = strips_->currentIndex();
        if (n < 0 || n >= Scar_tab.size())
            return;
        const int option = Scar_tab.at(n)->currentIndex();
        if (option >= 0 && option < options_[n].size())
            options_[n][option].text = text;
    });

    rec.keyRule(QStringLiteral("[ASIENTOS_DETA].carp_rgt,[COMPROBA_PRIN].carp_rgt"),
                QStringLiteral("[CARPETAS_PRIN].carp_rgt,[CARPETAS_DETA].carp_rgt,[CARPETAS_CARA].carp_rgt"));
    rec.join(deta);
    setRecord(rec, Nomb_trb);
    // The folder's characteristics are built for the code.
    CodeRead read = rec.codeRead(Nomb_trb);
    read.fill = [this](const Recordset* row) {
        Cara_crg();
        rec.read(row);
    };
    setCodeRead(read);
    setLookup(Carp_trb, [this] { Busq_tec(KeyPlusMain, QStringLiteral("CARP"), Carp_trb, QString()); });
    Tabi_ord({Carp_trb, Nomb_trb, Obse_trb});
    resize(620, 420);
}

QString FrmCARP::Carp_fnc(QLineEdit* box, const QString& flag)
{
    return Mast_fnc(box, QStringLiteral("CARPETAS_PRIN"), flag);
}

void FrmCARP::actionSet(const QString& action) { Aler_vis(Aler_acc, action); }

void FrmCARP::Cara_crg()
{
    const QSignalBlocker quiet(Cara_tab);
    while (Cara_tab->count() > 0)
        Cara_tab->removeTab(0);
    for (QTabBar* strip : std::as_const(Scar_tab)) {
        strips_->removeWidget(strip);
        strip->deleteLater();
    }
    Scar_tab.clear();
    options_.clear();
    Cara_trb->clear();

    Recordset rs = Abre_rst(characteristicsSql(Carp_trb->text()));
    QString last;
    for (; rs.isOpen() && !rs.eof(); rs.moveNext()) {
        const QString cara = rs.text(1);
        if (Scar_tab.isEmpty() || cara != last) {
            last = cara;
            Cara_tab->addTab(rs.text(2));
            auto* strip = Ctrl_new<QTabBar>(strips_, QStringLiteral("Scar_tab(%1)").arg(Scar_tab.size() + 1));
            connect(strip, &QTabBar::currentChanged, this, &FrmCARP::Scar_clk);
            Scar_tab.append(strip);
            options_.append(QList<Option>());
        }
        QTabBar* strip = Scar_tab.last();
        if (rs.field(0).toInt() == 0) {
            const QSignalBlocker still(strip);
            strip->addTab(rs.text(5));
            options_.last().append({rs.field(3).toInt(), QString()});
        } else if (!options_.last().isEmpty()) {
            options_.last().last().text = rs.text(6);
            strip->setTabIcon(strip->count() - 1, actionIcon(QStringLiteral("Notas")));
        }
    }
    Cara_frm->setVisible(!Scar_tab.isEmpty());
    if (!Scar_tab.isEmpty()) {
        Cara_tab->setCurrentIndex(0);
        Cara_clk(0);
    }
}

void FrmCARP::Cara_clk(int index)
{
    if (index < 0 || index >= Scar_tab.size())
        return;
    strips_->setCurrentIndex(index);
    Scar_clk();
}

void FrmCARP::Scar_clk()
{
    const int n = strips_->currentIndex();
    if (n < 0 || n >= Scar_tab.size())
        return;
    const int option = Scar_tab.at(n)->currentIndex();
    Cara_trb->setText(option >= 0 && option < options_[n].size() ? options_[n][option].text : QString());
    if (Cara_trb->isVisible() && Cara_trb->isEnabled())
        Cara_trb->setFocus(Qt::OtherFocusReason);
}

// An option's text longer than its column is refused before the lock, the option shown.
bool FrmCARP::Guar_frm(const QString& action)
{
    if (action != Act::Nuevo && action != Act::Abrir)
        return true;
    const int width = Long_col(QStringLiteral("CARPETAS_CARA"), QStringLiteral("deta_cpz"));
    for (int n = 0; n < options_.size(); ++n)
        for (int option = 0; option < options_[n].size(); ++option) {
            const QString why =
                Long_ref(Norm_txt(options_[n][option].text),
                         Cara_tab->tabText(n) + QStringLiteral(" - ") + Scar_tab.at(n)->tabText(option), width);
            if (why.isEmpty())
                continue;
            Cara_tab->setCurrentIndex(n);
            Scar_tab.at(n)->setCurrentIndex(option);
            Mens_box(why, MB::Exclamation);
            return false;
        }
    return true;
}

bool FrmCARP::Grab_frm(const QString& action)
{
    if (!Grab_rec(rec, action))
        return false;
    if (action != Act::Nuevo && action != Act::Abrir)
        return true;
    const QString folder = Lite_rgt(rec.key());
    if (!Elim_sql(QStringLiteral("delete from [CARPETAS_CARA] where carp_rgt = ") + folder))
        return false;
    for (const QList<Option>& strip : std::as_const(options_))
        for (const Option& o : strip) {
            const QString text = Norm_txt(o.text);
            if (!text.isEmpty()
                && !Grab_sql(QStringLiteral("insert into [CARPETAS_CARA] (carp_rgt, scar_rgt, deta_cpz) "
                                            "values (%1, %2, %3)")
                                 .arg(folder, QString::number(o.scar), Lite_txt(text))))
                return false;
        }
    return true;
}

} // namespace velmor
