#pragma once

// A painting button's choice made in the picking window it opens, as the user makes it.
#include "framework/actions.h"
#include "framework/commandbar.h"
#include "lookups/FrmPINT.h"
#include "support/formtest.h"
#include "support/scriptedseams.h"

#include <QAction>
#include <QDialog>
#include <QPushButton>
#include <QStringList>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace velmor::test {

// Clicks the button and, in its window, takes every row out, puts back those whose code is in
// `codes` (none: all of them) and accepts: the button keeps the choice the window writes.
inline void paint(QPushButton* button, const QStringList& codes)
{
    ASSERT_TRUE(button);
    scriptedSeams().duringModal = [&](QDialog* d) {
        auto* w = d->findChild<FrmPINT*>();
        ASSERT_TRUE(w);
        // On screen the window reads its lists.
        d->show();
        FormTest::pump();
        auto* none = w->findChild<QPushButton*>(QStringLiteral("Dtod_pin"));
        auto* one = w->findChild<QPushButton*>(QStringLiteral("Puno_pin"));
        auto* out = w->findChild<QTreeWidget*>(QStringLiteral("Desp_lvw"));
        ASSERT_TRUE(none && one && out);
        none->click();
        for (int i = 0; i < out->topLevelItemCount(); ++i)
            out->topLevelItem(i)->setSelected(codes.isEmpty() || codes.contains(out->topLevelItem(i)->text(0)));
        one->click();
        QAction* accept = w->Comm_bar()->action(Act::Aceptar);
        ASSERT_TRUE(accept && accept->isEnabled());
        accept->trigger();
        FormTest::pump();
    };
    scriptedSeams().expect(QStringLiteral("modal"), QStringLiteral("0"));
    button->click();
    FormTest::pump();
    scriptedSeams().duringModal = nullptr;
}

} // namespace velmor::test
