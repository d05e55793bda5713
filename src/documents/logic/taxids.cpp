/*
 * Builds the address of a public query page from a typed tax id. Taxid_url takes the digits from
 * Taxid_dig, then the host from the settings or a fallback, and last the path and query of the
 * kind asked.
 */
#include "documents/logic/taxids.h"

#include "core/startup.h"

#include <QRegularExpression>
#include <QSettings>
#include <QUrlQuery>

namespace velmor::documents {

QString Taxid_dig(const QString& cuit)
{
    // The dashes come both or not at all: "20-12345678-9" matches, "20-123456789" does not. Only
    // the shape is tested.
    static const QRegularExpression shape(QStringLiteral("^(\\d{11}|\\d{2}-\\d{8}-\\d)$"));
    const QString typed = cuit.trimmed();
    if (!shape.match(typed).hasMatch())
        return {};
    return QString(typed).remove(QLatin1Char('-'));
}

QUrl Taxid_url(TaxidQuery kind, const QString& cuit)
{
    const QString digits = Taxid_dig(cuit);
    if (digits.isEmpty())
        return {};
    const bool registration = kind == TaxidQuery::Registration;
    // The authorities' hosts change now and then: the workstation may name others.
    const QString key = registration ? QStringLiteral("Consultas/Constancia") : QStringLiteral("Consultas/Deudores");
    const QString fallback =
        registration ? QStringLiteral("https://seti.afip.gob.ar") : QStringLiteral("https://www.bcra.gob.ar");
    QUrl url(QSettings(settingsFilePath(), QSettings::IniFormat).value(key, fallback).toString().trimmed());
    // A setting without a host or an http or https scheme gives way to the fallback.
    if (!url.isValid() || url.host().isEmpty() || !url.scheme().startsWith(QLatin1String("http")))
        url = QUrl(fallback);
    // Scheme, host and port stay; a path or query in the setting is dropped.
    url = QUrl(url.scheme() + QStringLiteral("://") + url.authority());
    QUrlQuery query;
    if (registration) {
        url.setPath(QStringLiteral("/padron-puc-constancia-internet/ConsultaConstanciaAction.do"));
    } else {
        url.setPath(QStringLiteral("/cenries/cr010000.asp"));
        query.addQueryItem(QStringLiteral("error"), QStringLiteral("0"));
    }
    query.addQueryItem(QStringLiteral("cuit"), digits);
    url.setQuery(query);
    return url;
}

} // namespace velmor::documents
