// Which test opens and accepts unchanged the records of which saving form. Every form registered
// to save a record is walked by one of them (Resave.EveryFormThatSavesIsWalked); each test checks
// at its end that it walked every form it claims.
#pragma once

#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

namespace velmor::test {

// form class -> the test that walks it
inline QMap<QString, QString>& resaveWalks()
{
    static QMap<QString, QString> walks;
    return walks;
}

inline QSet<QString> walkedBy(const QString& test)
{
    QSet<QString> forms;
    for (auto it = resaveWalks().cbegin(); it != resaveWalks().cend(); ++it)
        if (it.value() == test)
            forms.insert(it.key());
    return forms;
}

// Claims the forms a test walks; a form claimed twice is told by the registry's test.
struct ResaveWalk {
    ResaveWalk(const char* test, const QStringList& forms)
    {
        for (const QString& f : forms)
            resaveWalks()[f] = resaveWalks().contains(f) ? QStringLiteral("twice") : QLatin1String(test);
    }
};

} // namespace velmor::test
