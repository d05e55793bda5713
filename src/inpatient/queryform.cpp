#include "inpatient/queryform.h"

#include "framework/bindings.h"
#include "framework/typing.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QTextEdit>

namespace velmor {

void Llen_tpl(QComboBox* combo)
{
    Llen_mae(combo, QStringLiteral("TIPOPLAZ_PRIN"), {}, true);
    combo->setCurrentIndex(-1);
}

NewsFrame Arma_nov(QWidget* parent, const QString& confirm, const QString& close, const std::function<void(int)>& click)
{
    NewsFrame n{};
    n.Nove_frm = new QGroupBox(QStringLiteral("Novedades"), parent);
    n.Nove_frm->setObjectName(QStringLiteral("Nove_frm"));
    auto* news = new QVBoxLayout(n.Nove_frm);
    n.Nove_trb = new QTextEdit(n.Nove_frm);
    n.Nove_trb->setObjectName(QStringLiteral("Nove_trb"));
    n.Nove_trb->setAcceptRichText(true);
    keepCase(n.Nove_trb);
    news->addWidget(n.Nove_trb);
    auto* buttons = new QHBoxLayout;
    news->addLayout(buttons);
    n.Nove_acc0 = new QPushButton(confirm, n.Nove_frm);
    n.Nove_acc0->setObjectName(QStringLiteral("Nove_acc(0)"));
    n.Nove_acc0->setToolTip(QStringLiteral("Confirmar"));
    n.Nove_acc1 = new QPushButton(close, n.Nove_frm);
    n.Nove_acc1->setObjectName(QStringLiteral("Nove_acc(1)"));
    n.Nove_acc1->setToolTip(QStringLiteral("Cerrar"));
    buttons->addStretch(1);
    buttons->addWidget(n.Nove_acc0);
    buttons->addWidget(n.Nove_acc1);
    n.Nove_frm->hide();
    QObject::connect(n.Nove_acc0, &QPushButton::clicked, n.Nove_frm, [click] { click(0); });
    QObject::connect(n.Nove_acc1, &QPushButton::clicked, n.Nove_frm, [click] { click(1); });
    return n;
}

} // namespace velmor
