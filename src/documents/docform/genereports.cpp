// The document form's related reports: the area's reports the user may run, on what the form
// shows.
#include "documents/docform/FrmGENE.h"
#include "documents/docform/logic/documentarea.h"
#include "documents/recordsides.h"
#include "framework/combos.h"
#include "framework/listviews.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTreeWidget>

namespace velmor {

void FrmGENE::Info_lst()
{
    Llen_lvw(Info_lvw, docarea::Info_sql(Atcm_fij->text(), par().Urgt_par));
    Info_frm->setVisible(Info_lvw->topLevelItemCount() > 0);
}

void FrmGENE::Info_ver()
{
    if (Info_lvw->topLevelItemCount() == 0)
        return;
    const QTreeWidgetItem* row = Info_lvw->currentItem() ? Info_lvw->currentItem() : Info_lvw->topLevelItem(0);
    // The article typed in the open line, else the one under the grid's cursor.
    QString article;
    if (const auto* typed = findChild<QLineEdit*>(QStringLiteral("Arti_dat(1)")))
        article = typed->text();
    if (article.isEmpty())
        if (const auto* grid = findChild<QTableWidget*>(QStringLiteral("Arti_hoj_comp"));
            grid && grid->currentRow() >= 0)
            article = cellText(grid, grid->currentRow(), 1);
    const int articleKey = article.isEmpty() ? 0 : docarea::Arti_rgt(article);
    const int entityKey = Enti_rgx->text().toInt();
    const QString code = docarea::Comp_com(Codi_cbx(Txxx_cbx).text(), Nume_trb->text(), Emis_trb->text(),
                                           Enti_trb->text(), Clav_fij_form->text());
    const int documentKey = docarea::Comp_rgt(Sucu_fij->text(), code);
    documents::Info_eje(row->text(0), articleKey, entityKey, documentKey);
}

} // namespace velmor
