/*
 * Checks a tax id box when it is left and looks its number up among the other entities and in the
 * registry copy. The database lookups read the box at the moment of the call, so they follow what
 * is typed then. Taxid_con works from a string instead and hands the resulting address to the
 * shell.
 */
#include "documents/taxidlookups.h"

#include "core/literals.h"
#include "core/sqlexec.h"
#include "core/ui.h"
#include "framework/lookups.h"
#include "framework/numbering.h"
#include "framework/seams.h"

#include <QLineEdit>

namespace velmor::documents {

bool Cuit_lee(QLineEdit* box, const QString& vatCondition, const QString& type, const QString& code)
{
    const bool valid = Cuit_vld(box, vatCondition, QStringLiteral("O"));
    // The search for another holder runs even when the number was refused, and finding one only
    // warns: the result stays that of Cuit_vld.
    const QString other = Cuit_dup(box, type, code);
    if (!other.isEmpty())
        Mens_box(QStringLiteral("Atención, CUIT Correspondiente a ") + other + QStringLiteral(" !!"), MB::Exclamation);
    return valid;
}

// Type and code are compared as one joined text. The coalesce calls keep an entity with a null
// part in the search, since null joined to text is null and "<>" would then drop the row. The
// lowest enti_rgt wins when several match.
QString Cuit_dup(const QLineEdit* box, const QString& type, const QString& code)
{
    if (box->text().trimmed().isEmpty())
        return {};
    // Entities of every type count, cancelled ones too; only the entity shown is left out.
    return Rspt_sql(
        QStringLiteral("select [ENTIDADE_PRIN].nomb_ent from [ENTIDADE_PRIN] inner join [ENTIDADE_DETA] "
                       "on [ENTIDADE_DETA].enti_rgt=[ENTIDADE_PRIN].enti_rgt "
                       "where coalesce([ENTIDADE_PRIN].tent_ent,'') || coalesce([ENTIDADE_PRIN].enti_ent,'')"
                       "<>%1 and [ENTIDADE_DETA].cuit_end=%2 order by [ENTIDADE_PRIN].enti_rgt limit 1")
            .arg(Lite_txt(type + code), Lite_nrm(box->text())));
}

void Cuit_bus(QLineEdit* box)
{
    // The seven headings follow the order of the seven selected columns, so both change together.
    Busq_tec(KeyPlusMain,
             QStringLiteral("<CUIT                   |<Razón Social") + QString(61, QLatin1Char(' '))
                 + QStringLiteral("|^Gan.   |^IVA     |^Mon.   |^Soc.   |^Emp.   "),
             box,
             QStringLiteral("select cuit_cna, nomb_cna, gana_cna, ivas_cna, mono_cna, soci_cna, empl_cna "
                            "from [CONSAFIP_PRIN] where cuit_cna like #tecl# or nomb_cna like #tecl# "
                            "order by nomb_cna limit 1000"));
}

void Cuit_cns(const QLineEdit* box)
{
    const QString name =
        Rspt_sql(QStringLiteral("select nomb_cna from [CONSAFIP_PRIN] where cuit_cna=%1").arg(Lite_nrm(box->text())));
    Mens_box(QStringLiteral("Constancia de Inscripción Correspondiente a ") + name + QStringLiteral(" !!"),
             MB::Exclamation);
}

bool Taxid_con(TaxidQuery kind, const QString& cuit)
{
    const QUrl url = Taxid_url(kind, cuit);
    if (!url.isValid() || url.isEmpty()) {
        Mens_box(QStringLiteral("La C.U.I.T. no es Válida, Verifíquela !!"), MB::Exclamation);
        return false;
    }
    return seams().shell(url.toString(QUrl::FullyEncoded));
}

} // namespace velmor::documents
