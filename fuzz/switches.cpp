// The start-up switches on any command line: one argument a line. Every switch is read, the
// passwords are hidden, and what the start reads afterwards must show no password.
#include "common.h"

#include "core/startup.h"

#include <string>
#include <vector>

using namespace velmor;

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::setUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<std::string> text = {"velmor"};
    const std::string input(reinterpret_cast<const char*>(data), size);
    for (size_t at = 0; at <= input.size();) {
        size_t end = input.find('\n', at);
        if (end == std::string::npos)
            end = input.size();
        text.push_back(input.substr(at, end - at));
        at = end + 1;
    }
    std::vector<char*> argv;
    auto args = [&] {
        QStringList out;
        for (size_t i = 1; i < argv.size(); ++i)
            out << QString::fromLocal8Bit(argv[i]);
        return out;
    };
    for (std::string& t : text)
        argv.push_back(t.data());
    // "/R" would store the switches: the settings store is no parser.
    const QStringList before = args();
    if (hasFlag(before, QStringLiteral("/R")))
        return 0;
    for (const SwitchSetting& s : switchSettings())
        (void)Parm_ini(before, s.key);

    hideSecretArguments(int(argv.size()), argv.data());
    const QStringList after = args();
    for (const SwitchSetting& s : switchSettings()) {
        const QString value = Parm_ini(after, s.key);
        if (s.secret && value != QString(value.size(), u'*'))
            fuzz::fault(QStringLiteral("the password of %1 still reads «%2»").arg(s.key, value));
    }
    return 0;
}
