// Where a write of the data file lands when Data/Data.prd is a symbolic link: into a file of hers that
// she linked to, and nowhere when anyone else could have made or redirected the link.

#include "core/FileStore.h"

#include "RowName.h"
#include "WorkDir.h"
#include "core/Error.h"
#include "core/IniFile.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <grp.h>
#include <ostream>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orvella {
namespace {

using orvella::testing::PrintTo;
using orvella::testing::RowName;

using testing::WorkDir;

const QString kPath = QStringLiteral("Data/Data.prd");
const QByteArray kHers = "[WebMDWeek10]\r\nMonthData=hers\r\n";
constexpr uid_t kOtherUser = 65534; // nobody
constexpr gid_t kOtherGroup = 65534;

void link(const QString& target, const QString& path)
{
    ASSERT_EQ(::symlink(qPrintable(target), qPrintable(path)), 0) << path.toStdString();
}

void mkdir(const QString& path, mode_t mode = 0755)
{
    ASSERT_TRUE(QDir().mkdir(path));
    ASSERT_EQ(::chmod(qPrintable(path), mode), 0);
}

void giveToAnotherUser(const QString& path)
{
    ASSERT_EQ(::lchown(qPrintable(path), kOtherUser, kOtherGroup), 0) << path.toStdString();
}

// Her primary group is a group of her own: named as she is, with no member but her.
bool herGroupIsPrivate()
{
    const passwd* user = ::getpwuid(::geteuid());
    const std::string name = user ? user->pw_name : "";
    const group* entry = ::getgrgid(::getegid());
    if (!entry || name != entry->gr_name)
        return false;
    for (char** member = entry->gr_mem; *member; ++member) {
        if (name != *member)
            return false;
    }
    return true;
}

// Every entry under the working folder as lstat sees it, with its link target: what a write that was
// refused leaves exactly as it was.
QStringList everything()
{
    QStringList entries;
    QDirIterator it(QStringLiteral("."),
                    QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        struct stat status = {};
        ::lstat(qPrintable(path), &status);
        entries << QStringLiteral("%1 mode %2 owner %3 size %4 changed %5.%6 link '%7'")
                       .arg(path)
                       .arg(status.st_mode, 0, 8)
                       .arg(status.st_uid)
                       .arg(status.st_size)
                       .arg(status.st_ctim.tv_sec)
                       .arg(status.st_ctim.tv_nsec)
                       .arg(QFileInfo(path).symLinkTarget());
    }
    entries.sort();
    return entries;
}

enum class Needs
{
    Nothing,
    AnotherUser,    // files of another user can only be made by root
    HerPrivateGroup // her primary group is hers alone
};

struct LinkCase
{
    const char* name;
    Needs needs;
    void (*setUp)();
    const char* written; // the file the write lands in, or nullptr where it is refused
};

class DataFileLink : public ::testing::TestWithParam<LinkCase>
{};

TEST_P(DataFileLink, IsFollowedOnlyToHerOwnFileThroughFoldersOnlySheControls)
{
    const LinkCase& c = GetParam();
    if (c.needs == Needs::AnotherUser && ::geteuid() != 0)
        GTEST_SKIP() << "only root can make the files of another user this case needs";
    if (c.needs == Needs::HerPrivateGroup && !herGroupIsPrivate())
        GTEST_SKIP() << "her primary group is not a group of her own here";
    WorkDir dir;
    c.setUp();
    ASSERT_TRUE(QFileInfo(kPath).isSymLink());
    const QString linkTarget = QFileInfo(kPath).symLinkTarget();
    const QStringList before = everything();

    IniFile file(kPath);
    if (!c.written) {
        try {
            file.writeString("LastPeriodDate", "Value", "2/2/2026");
            ADD_FAILURE() << "the write went ahead";
        } catch (const Error& error) {
            EXPECT_EQ(error.message(), "Unable to write to Data/Data.prd");
        }
        EXPECT_EQ(everything(), before);
        return;
    }

    const QString written = QString::fromLatin1(c.written);
    const bool existed = QFileInfo::exists(written);
    ASSERT_NO_THROW(file.writeString("LastPeriodDate", "Value", "2/2/2026"));
    EXPECT_EQ(IniFile(written).readString("LastPeriodDate", "Value", {}), "2/2/2026");
    // What was there is kept, and the link stays the link she made.
    if (existed) {
        EXPECT_TRUE(WorkDir::readBytes(written).startsWith(kHers));
    }
    EXPECT_TRUE(QFileInfo(kPath).isSymLink());
    EXPECT_EQ(QFileInfo(kPath).symLinkTarget(), linkTarget);
    struct stat status = {};
    ASSERT_EQ(::stat(qPrintable(written), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0600u);
    EXPECT_EQ(status.st_uid, ::geteuid());
    // No temporary file left, beside the link or beside the file.
    EXPECT_EQ(QDir(QStringLiteral("Data")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"Data.prd"});
    EXPECT_EQ(QFileInfo(written)
                  .dir()
                  .entryList({QStringLiteral(".*orvella-tmp*")}, QDir::AllEntries | QDir::Hidden)
                  .size(),
              0);
}

// Her file elsewhere, in a folder of hers.
void herFileElsewhere()
{
    mkdir(QStringLiteral("Elsewhere"));
    WorkDir::writeBytes(QStringLiteral("Elsewhere/Data.prd"), kHers);
}

INSTANTIATE_TEST_SUITE_P(
    Links, DataFileLink,
    ::testing::Values(LinkCase{"RelativeToHerFileElsewhere", Needs::Nothing,
                               [] {
                                   herFileElsewhere();
                                   link(QStringLiteral("../Elsewhere/Data.prd"), kPath);
                               },
                               "Elsewhere/Data.prd"},
                      LinkCase{"AbsoluteToHerFileElsewhere", Needs::Nothing,
                               [] {
                                   herFileElsewhere();
                                   link(QFileInfo(QStringLiteral("Elsewhere/Data.prd")).absoluteFilePath(),
                                        kPath);
                               },
                               "Elsewhere/Data.prd"},
                      LinkCase{"ChainOfHerLinks", Needs::Nothing,
                               [] {
                                   herFileElsewhere();
                                   link(QStringLiteral("Data.prd"), QStringLiteral("Elsewhere/Current.prd"));
                                   link(QStringLiteral("../Elsewhere/Current.prd"), kPath);
                               },
                               "Elsewhere/Data.prd"},
                      LinkCase{"ThroughAFolderLinkOfHers", Needs::Nothing,
                               [] {
                                   herFileElsewhere();
                                   link(QStringLiteral("Elsewhere"), QStringLiteral("Via"));
                                   link(QStringLiteral("../Via/Data.prd"), kPath);
                               },
                               "Elsewhere/Data.prd"},
                      LinkCase{"ToAFileNotThereYet", Needs::Nothing,
                               [] {
                                   mkdir(QStringLiteral("Elsewhere"));
                                   link(QStringLiteral("../Elsewhere/New.prd"), kPath);
                               },
                               "Elsewhere/New.prd"},
                      LinkCase{"IntoAStickyFolderOthersCanWrite", Needs::Nothing,
                               [] {
                                   herFileElsewhere();
                                   ASSERT_EQ(::chmod("Elsewhere", 01777), 0);
                                   link(QStringLiteral("../Elsewhere/Data.prd"), kPath);
                               },
                               "Elsewhere/Data.prd"},
                      LinkCase{"IntoAFolderHerOwnGroupCanWrite", Needs::HerPrivateGroup,
                               [] {
                                   herFileElsewhere();
                                   ASSERT_EQ(::chmod("Elsewhere", 0775), 0);
                                   link(QStringLiteral("../Elsewhere/Data.prd"), kPath);
                               },
                               "Elsewhere/Data.prd"},
                      // The link planted by someone else, to a file of hers.
                      LinkCase{"OfAnotherUserToHerFile", Needs::AnotherUser,
                               [] {
                                   herFileElsewhere();
                                   link(QStringLiteral("../Elsewhere/Data.prd"), kPath);
                                   giveToAnotherUser(kPath);
                               },
                               nullptr},
                      LinkCase{"ToAFileOfAnotherUser", Needs::AnotherUser,
                               [] {
                                   herFileElsewhere();
                                   giveToAnotherUser(QStringLiteral("Elsewhere/Data.prd"));
                                   link(QStringLiteral("../Elsewhere/Data.prd"), kPath);
                               },
                               nullptr},
                      LinkCase{"ThroughAFolderLinkOfAnotherUser", Needs::AnotherUser,
                               [] {
                                   herFileElsewhere();
                                   link(QStringLiteral("Elsewhere"), QStringLiteral("Via"));
                                   giveToAnotherUser(QStringLiteral("Via"));
                                   link(QStringLiteral("../Via/Data.prd"), kPath);
                               },
                               nullptr},
                      LinkCase{"IntoAFolderOfAnotherUser", Needs::AnotherUser,
                               [] {
                                   herFileElsewhere();
                                   giveToAnotherUser(QStringLiteral("Elsewhere"));
                                   link(QStringLiteral("../Elsewhere/Data.prd"), kPath);
                               },
                               nullptr},
                      LinkCase{"IntoAStickyFolderOfAnotherUser", Needs::AnotherUser,
                               [] {
                                   herFileElsewhere();
                                   ASSERT_EQ(::chmod("Elsewhere", 01777), 0);
                                   giveToAnotherUser(QStringLiteral("Elsewhere"));
                                   link(QStringLiteral("../Elsewhere/Data.prd"), kPath);
                               },
                               nullptr},
                      LinkCase{"IntoAFolderAnotherGroupCanWrite", Needs::AnotherUser,
                               [] {
                                   herFileElsewhere();
                                   ASSERT_EQ(::chown("Elsewhere", ::geteuid(), kOtherGroup), 0);
                                   ASSERT_EQ(::chmod("Elsewhere", 0775), 0);
                                   link(QStringLiteral("../Elsewhere/Data.prd"), kPath);
                               },
                               nullptr},
                      // Folders anyone may write to, and links that lead nowhere a file can be written.
                      LinkCase{"IntoAFolderOthersCanWrite", Needs::Nothing,
                               [] {
                                   herFileElsewhere();
                                   ASSERT_EQ(::chmod("Elsewhere", 0777), 0);
                                   link(QStringLiteral("../Elsewhere/Data.prd"), kPath);
                               },
                               nullptr},
                      LinkCase{"ThroughAFolderOthersCanWrite", Needs::Nothing,
                               [] {
                                   mkdir(QStringLiteral("Open"), 0777);
                                   ASSERT_TRUE(QDir().mkdir(QStringLiteral("Open/Elsewhere")));
                                   WorkDir::writeBytes(QStringLiteral("Open/Elsewhere/Data.prd"), kHers);
                                   link(QStringLiteral("../Open/Elsewhere/Data.prd"), kPath);
                               },
                               nullptr},
                      LinkCase{"ToAFolder", Needs::Nothing,
                               [] {
                                   herFileElsewhere();
                                   link(QStringLiteral("../Elsewhere"), kPath);
                               },
                               nullptr},
                      LinkCase{"ToItself", Needs::Nothing, [] { link(QStringLiteral("Data.prd"), kPath); },
                               nullptr},
                      LinkCase{"ThroughAMissingFolder", Needs::Nothing,
                               [] { link(QStringLiteral("../Missing/Data.prd"), kPath); }, nullptr}),
    RowName());

// A link is never replaced, whoever asks: writeTarget hands one over only where it refuses to follow it.
TEST(FileStore, ReplaceFileNeverReplacesALink)
{
    WorkDir dir;
    herFileElsewhere();
    link(QStringLiteral("../Elsewhere/Data.prd"), kPath);
    EXPECT_FALSE(replaceFile(kPath, "new"));
    EXPECT_TRUE(QFileInfo(kPath).isSymLink());
    EXPECT_EQ(WorkDir::readBytes(QStringLiteral("Elsewhere/Data.prd")), kHers);
    EXPECT_EQ(QDir(QStringLiteral("Data")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"Data.prd"});

    // A plain file there is replaced as always, private to her.
    ASSERT_TRUE(QFile::remove(kPath));
    WorkDir::writeBytes(kPath, kHers);
    EXPECT_TRUE(replaceFile(kPath, "new"));
    EXPECT_EQ(WorkDir::readBytes(kPath), "new");
    EXPECT_EQ(QFileInfo(kPath).permissions() & (QFile::ReadOther | QFile::ReadGroup), 0);
}

} // namespace
} // namespace orvella
