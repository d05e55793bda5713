/*
 * Holds the fixed tables behind a document area's settings and converts between a set of ticked
 * words and the single text stored for them. Word_lst() joins the ticked words in table order and
 * Word_has() finds one word in such a text; both rely on each word ending in its comma. The tables
 * are built on first use and returned by reference, so they are shared and stay valid while the
 * program runs.
 */
#include "documents/doctypes/logic/docareas.h"

namespace velmor::docareas {

const QList<Word>& keyWords()
{
    static const QList<Word> words{
        {"TIP,", "Clav_trb_tipo", "Tipo de Comprobante"},
        {"NUM,", "Clav_trb_nume", "Número de Comprobante"},
        {"PUN,", "Clav_trb_punt", "Punto de Venta"},
        {"ENT,", "Clav_trb_enti", "Entidad Relacionada"},
    };
    return words;
}

const QList<Word>& tabWords()
{
    static const QList<Word> words{
        {"ART,", "Pant_trb_arti", "Artículos"},    {"VAL,", "Pant_trb_valo", "Valores"},
        {"APL,", "Pant_trb_apli", "Aplicaciones"}, {"REL,", "Pant_trb_rela", "Comprob. Relac."},
        {"VEN,", "Pant_trb_venc", "Vencimientos"}, {"DAT,", "Pant_trb_deta", "Detalles Adic."},
        {"CON,", "Pant_trb_cont", "Contables"},    {"CAR,", "Pant_trb_cara", "Características"},
    };
    return words;
}

// The table order is also the stored order, so moving an entry changes the text written for the
// same ticks.
const QList<Word>& actionWords()
{
    static const QList<Word> words{
        {"NUEVO,", "Acci_trb_nuev", "Nuevo"},         {"ABRIR,", "Acci_trb_abri", "Abrir"},
        {"AUTORIZAR,", "Acci_trb_auto", "Autorizar"}, {"VER,", "Acci_trb_ver", "Ver"},
        {"ANULAR,", "Acci_trb_anul", "Anular"},       {"ELIMINAR,", "Acci_trb_elim", "Eliminar"},
        {"IMPRIMIR,", "Acci_trb_impr", "Imprimir"},   {"VISTAPRELIMINAR,", "Acci_trb_vist", "Vista Prelim."},
        {"ENVIAR,", "Acci_trb_envi", "Enviar"},       {"EXPORTAR,", "Acci_trb_expo", "Exportar"},
    };
    return words;
}

QString Word_lst(const QList<Word>& words, const QSet<QString>& ticked)
{
    // Walking the table rather than the set gives a stable order: "ANULAR," and "NUEVO," ticked
    // give "NUEVO,ANULAR,". A ticked word that is not in the table, or lacks its comma, is left
    // out.
    QString list;
    for (const Word& w : words)
        if (ticked.contains(QLatin1String(w.word)))
            list += QLatin1String(w.word);
    return list;
}

bool Word_has(const QString& stored, const QString& word)
{
    // The word is matched with its comma: "VER," is not found inside "VISTAPRELIMINAR,".
    if (stored.isEmpty() || word.isEmpty())
        return false;
    // A match counts only at the start or right after a comma. In "NUEVO,VER," the word "VER," is
    // found at 6, after a comma, so it is held; in "XVER," it follows an X and the search goes on.
    for (qsizetype at = stored.indexOf(word); at >= 0; at = stored.indexOf(word, at + 1))
        if (at == 0 || stored.at(at - 1) == QLatin1Char(','))
            return true;
    return false;
}

const QList<LineField>& lineFields()
{
    // The four numbers are visi, foco, modi and obli, the same order as lineFlags(); the two have
    // to stay aligned.
    static const QList<LineField> fields{
        {"cant", "Cantidad", 1, 1, 1, 0},
        {"prec", "Precio Unitario", 1, 0, 1, 0},
        {"boni", "Bonificación", 1, 0, 1, 0},
        {"fech", "Fecha", 0, 0, 1, 0},
        {"cuen", "Cuenta Contable", 0, 0, 1, 0},
        {"iden", "Identificador", 0, 0, 1, 0},
        {"ubic", "Ubicación", 0, 0, 1, 0},
        {"obse", "Observaciones", 0, 0, 1, 0},
        {"rela", "Comprobante Relacionado", 0, 0, 1, 0},
    };
    return fields;
}

const QStringList& lineFlags()
{
    static const QStringList flags{QStringLiteral("visi"), QStringLiteral("foco"), QStringLiteral("modi"),
                                   QStringLiteral("obli")};
    return flags;
}

const QList<Component>& components()
{
    // Here the column is the full name, unlike LineField, which holds only the middle part.
    static const QList<Component> list{
        {"clea_ato_visi", "Clea_trb", "Clearing"},
        {"list_ato_visi", "List_trb", "Lista de Precios"},
        {"cond_ato_visi", "Cond_trb", "Condición de Pago"},
        {"prom_ato_visi", "Prom_trb", "Promoción"},
        {"merc_ato_visi", "Merc_trb", "Mercado"},
        {"resp_ato_visi", "Resp_trb", "Responsable"},
        {"tran_ato_visi", "Tran_trb", "Transporte"},
        {"carp_ato_visi", "Carp_trb", "Carpeta"},
        {"alma_ato_prin_visi", "Alma_trb_prin", "Almacén Principal"},
        {"alma_ato_secu_visi", "Alma_trb_secu", "Almacén Secundario"},
        {"impo_ato_visi", "Impo_trb", "Importes"},
    };
    return list;
}

} // namespace velmor::docareas
