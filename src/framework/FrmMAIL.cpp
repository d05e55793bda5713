#include "framework/FrmMAIL.h"

#include "framework/output.h"
#include "framework/seams.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace velmor {

FrmMAIL::FrmMAIL(QWidget* parent)
    : QDialog(parent), para_(new QLineEdit), copi_(new QLineEdit), copo_(new QLineEdit), asun_(new QLineEdit),
      come_(new QTextEdit)
{
    setObjectName(QStringLiteral("FrmMAIL"));
    setWindowTitle(QStringLiteral("ENVÍO DE EMAIL"));
    para_->setObjectName(QStringLiteral("Para_trb"));
    copi_->setObjectName(QStringLiteral("Copi_trb"));
    copo_->setObjectName(QStringLiteral("Copo_trb"));
    asun_->setObjectName(QStringLiteral("Asun_trb"));
    come_->setObjectName(QStringLiteral("Come_trb"));
    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("Para :"), para_);
    fields->addRow(QStringLiteral("CC :"), copi_);
    fields->addRow(QStringLiteral("CCO :"), copo_);
    fields->addRow(QStringLiteral("Asunto :"), asun_);
    fields->addRow(QStringLiteral("Coment.:"), come_);
    auto* send = new QPushButton(QStringLiteral("&Enviar"));
    send->setObjectName(QStringLiteral("Enviar"));
    connect(send, &QPushButton::clicked, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(send, 0, Qt::AlignRight);
}

bool FrmMAIL::compose(OutputTarget& mail)
{
    FrmMAIL form;
    form.para_->setText(mail.text);
    form.copi_->setText(mail.cc);
    form.copo_->setText(mail.bcc);
    form.asun_->setText(mail.subject);
    if (!mail.comment.isEmpty())
        form.come_->setHtml(mail.comment);
    if (runModal(&form) != QDialog::Accepted)
        return false;
    mail.text = form.para_->text().trimmed().toLower();
    mail.cc = form.copi_->text().trimmed().toLower();
    mail.bcc = form.copo_->text().trimmed().toLower();
    mail.subject = form.asun_->text();
    mail.comment = form.come_->toPlainText().trimmed().isEmpty() ? QString() : form.come_->toHtml();
    return true;
}

} // namespace velmor
