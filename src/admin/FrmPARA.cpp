#include "admin/FrmPARA.h"

#include "core/startup.h"
#include "framework/commandbar.h"
#include "framework/form.h"
#include "framework/vocabulary.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QPointer>
#include <QStatusBar>
#include <QVBoxLayout>

namespace velmor {

namespace {

struct Box {
    const char* key;
    const char* name;
    const char* label; // "" sits beside the previous box
};
// In the order of the settings: tab order, load and save follow it.
const Box mainBoxes[] = {{"MB", "Tmot_trb", "Tipo de Motor :"}, {"SN", "Serv_trb", "Servidor :"},
                         {"SU", "Susu_trb", "Usuario :"},       {"SP", "Spas_trb", "Clave :"},
                         {"EN", "Ento_trb", "Entorno :"},       {"UB", "Ubic_trb", "Ubicación :"}};
const Box alternateBoxes[] = {
    {"SNA", "Serv_trb_alte", "Servidor :"}, {"SUA", "Susu_trb_alte", "Usuario :"}, {"SPA", "Spas_trb_alte", "Clave :"}};
const Box userBoxes[] = {{"US", "Usua_trb", "Usuario :"},
                         {"CL", "Clav_trb", "Clave :"},
                         {"PR", "Pres_trb", "Prest. :"},
                         {"AV", "Vide_trb", ""}};

} // namespace

FrmPARA::FrmPARA(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmPARA"));
    setWindowTitle(QStringLiteral("PARÁMETROS DEL EQUIPO"));
    auto* layout = new QVBoxLayout(this);
    auto* menuBar = new QMenuBar(this);
    menu_ = menuBar->addMenu(QStringLiteral("&Acciones"));
    menu_->setObjectName(QStringLiteral("Comm_men"));
    layout->setMenuBar(menuBar);
    bar_ = new CommandBar(this);
    bar_->setObjectName(QStringLiteral("Comm_bar"));
    bar_->build({Act::Aceptar}, menu_);
    // No action is ever set here: the one command is always at hand.
    bar_->setFormEnabled(Act::Aceptar, true);
    layout->addWidget(bar_);
    connect(bar_, &CommandBar::chosen, this, [this](const QString& word) {
        if (word == Act::Aceptar && Aceptar())
            accept();
    });

    QList<QWidget*> order;
    auto frame = [&](const QString& name, const QString& title, const auto& boxes) {
        QGroupBox* group = Fram_new(this, name, title);
        auto* form = new QFormLayout(group);
        QHBoxLayout* row = nullptr;
        for (const Box& b : boxes) {
            const SwitchSetting* s = switchSetting(QLatin1String(b.key));
            auto* edit = new QLineEdit(group);
            edit->setObjectName(QLatin1String(b.name));
            if (s->secret)
                edit->setEchoMode(QLineEdit::Password);
            bool stored = false;
            const QString value = readSetting(s->key, &stored);
            edit->setText(stored ? value : s->unset);
            boxes_.insert(s->key, edit);
            order << edit;
            if (*b.label) {
                row = new QHBoxLayout;
                row->addWidget(edit);
                form->addRow(QString::fromUtf8(b.label), row);
            } else if (row) {
                row->addWidget(edit);
            }
        }
        layout->addWidget(group);
    };
    frame(QStringLiteral("Serv_frm"), QStringLiteral("Servidor Principal"), mainBoxes);
    frame(QStringLiteral("Serv_frm_alte"), QStringLiteral("Servidor Alternativo"), alternateBoxes);
    frame(QStringLiteral("Usua_frm"), QStringLiteral("Usuario"), userBoxes);
    layout->addWidget(new QStatusBar(this)); // where the help key tells there is none
    Tabi_ord(order);
}

void FrmPARA::keyPressEvent(QKeyEvent* e)
{
    const CommonKeys keys{QStringLiteral("0"), true,
                          [self = QPointer<FrmPARA>(this)] {
                              if (self)
                                  self->reject();
                          },
                          nullptr, this};
    if (!Tecl_frm(e, keys))
        QDialog::keyPressEvent(e);
}

bool FrmPARA::Aceptar()
{
    bool ok = true;
    for (const SwitchSetting& s : switchSettings())
        ok = writeSetting(s.key, boxes_.value(s.key)->text()) && ok;
    return ok;
}

} // namespace velmor
