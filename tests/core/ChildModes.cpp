#include "ChildModes.h"

#include "core/Error.h"
#include "core/IniFile.h"
#include "core/MainState.h"

#include <QDate>
#include <QDir>
#include <QString>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <sys/resource.h>
#include <unistd.h>

namespace orvella::testing {

namespace {

int writeOnce(const char* path, const char* value)
{
    try {
        IniFile(QString::fromLocal8Bit(path))
            .writeString(QStringLiteral("LastPeriodDate"), QStringLiteral("Value"),
                         QString::fromLocal8Bit(value));
        return 0;
    } catch (const Error& error) {
        std::printf("%s\n", error.what());
        return 3;
    }
}

bool becomeNobody()
{
    return geteuid() != 0 || (setgid(65534) == 0 && setuid(65534) == 0);
}

int refreshOnce(const char* folder, const char* lastPeriod, const char* today)
{
    if (!QDir::setCurrent(QString::fromLocal8Bit(folder)))
        return 4;
    try {
        MainState state(QLocale(QLocale::English, QLocale::UnitedStates));
        state.startUp();
        const Refresh refresh = state.refresh(
            toDateValue(QDate::fromString(QString::fromLatin1(lastPeriod), Qt::ISODate),
                        kLastPeriodTimeOfDay),
            toDateValue(QDate::fromString(QString::fromLatin1(today), Qt::ISODate), kTodayTimeOfDay));
        std::printf("%d\n", refresh.view.weekNumber);
        return 0;
    } catch (const Error& error) {
        std::printf("%s\n", error.what());
        return 3;
    }
}

} // namespace

std::optional<int> runChildMode(int argc, char** argv)
{
    if (argc < 2)
        return std::nullopt;
    const char* mode = argv[1];

    if (std::strcmp(mode, "--child-write-loop") == 0 && argc == 3) {
        IniFile file(QString::fromLocal8Bit(argv[2]));
        for (unsigned long i = 0;; ++i) {
            file.writeString(QStringLiteral("LastPeriodDate"), QStringLiteral("Value"),
                             i % 2 ? QStringLiteral("1/2/2026") : QStringLiteral("12/31/2025"));
        }
    }
    if (std::strcmp(mode, "--child-write-as-nobody") == 0 && argc == 4) {
        if (!becomeNobody())
            return 4;
        return writeOnce(argv[2], argv[3]);
    }
    if (std::strcmp(mode, "--child-refresh-as-nobody") == 0 && argc == 5) {
        if (!becomeNobody())
            return 4;
        return refreshOnce(argv[2], argv[3], argv[4]);
    }
    if (std::strcmp(mode, "--child-write-limited") == 0 && argc == 5) {
        // Without this the kernel ends the process at the limit instead of failing the write.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlim_t limit = std::strtoull(argv[4], nullptr, 10);
        const rlimit fileSize{limit, limit};
        if (setrlimit(RLIMIT_FSIZE, &fileSize) != 0)
            return 4;
        return writeOnce(argv[2], argv[3]);
    }
    return std::nullopt;
}

} // namespace orvella::testing
