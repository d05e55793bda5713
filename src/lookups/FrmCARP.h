#pragma once

#include "framework/bindings.h"

#include <QList>

class QGroupBox;
class QLineEdit;
class QStackedWidget;
class QTabBar;
class QToolButton;

namespace velmor {

// The folders to which documents and journal-entry lines are filed (CARPETAS_PRIN), with their
// observations and the options of the characteristics of area "CPT" given to each.
class FrmCARP final : public Form {
    Q_OBJECT
public:
    FrmCARP();

    // The public look-up of a folder by its code: the folder's name, "_" for an allowed empty
    // code, "" when refused. The caller's box is recoloured, never rewritten.
    static QString Carp_fnc(QLineEdit* box, const QString& flag);

protected:
    bool Guar_frm(const QString& action) override;
    bool Grab_frm(const QString& action) override;
    void actionSet(const QString& action) override;

private:
    // One option of a characteristic and the text given to it for the folder.
    struct Option {
        int scar = 0;
        QString text;
    };
    void Cara_crg();
    void Cara_clk(int index);
    void Scar_clk();

    Record rec{QStringLiteral("CARPETAS_PRIN")};
    Record deta{QStringLiteral("CARPETAS_DETA")};
    QLineEdit* Carp_trb;
    QLineEdit* Nomb_trb;
    QLineEdit* Obse_trb;
    QToolButton* Aler_acc;
    QGroupBox* Cara_frm;
    QTabBar* Cara_tab;
    QStackedWidget* strips_;
    QList<QTabBar*> Scar_tab; // element n for the n-th characteristic
    QList<QList<Option>> options_;
    QLineEdit* Cara_trb;
};

} // namespace velmor
