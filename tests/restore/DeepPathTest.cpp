// A conversion and its restore at the bottom of a folder chain whose full path
// is longer than PATH_MAX: the kernel takes no such path in one piece, so the
// chain is built, looked at and removed relative to folder descriptors.

#include "conversion/AppFixture.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <dirent.h>
#include <fcntl.h>
#include <map>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

#include "conversion/ConversionJob.h"
#include "restore/RestoreJob.h"

namespace sorakin::test {
namespace {

int OpenFolderAt(int folder, const std::string& name) {
    const int fd = openat(folder, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        throw std::runtime_error("cannot open folder " + name + ": " + std::to_string(errno));
    }
    return fd;
}

std::vector<std::string> NamesAt(int folder) {
    const int fd = openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* stream = fd < 0 ? nullptr : fdopendir(fd);
    if (stream == nullptr) {
        if (fd >= 0) {
            close(fd);
        }
        throw std::runtime_error("cannot list a folder");
    }
    std::vector<std::string> names;
    while (const dirent* entry = readdir(stream)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") {
            names.push_back(name);
        }
    }
    closedir(stream);
    std::sort(names.begin(), names.end());
    return names;
}

void RemoveTreeAt(int folder, const std::string& name) {
    struct stat status;
    if (fstatat(folder, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(status.st_mode)) {
        const int inside = OpenFolderAt(folder, name);
        for (const std::string& entry : NamesAt(inside)) {
            RemoveTreeAt(inside, entry);
        }
        close(inside);
        unlinkat(folder, name.c_str(), AT_REMOVEDIR);
    } else {
        unlinkat(folder, name.c_str(), 0);
    }
}

// Folders of about 240 bytes each, one below the other, until the path of the
// deepest is longer than PATH_MAX.
class DeepChain {
public:
    explicit DeepChain(const std::string& top) : m_top(OpenFolderAt(AT_FDCWD, top)), m_path(top) {
        const std::string level = [] {
            std::string text;
            for (int i = 0; i < 79; ++i) {
                text += "階";
            }
            return text;
        }();
        int parent = m_top;
        try {
            for (int depth = 0; m_path.size() <= PATH_MAX; ++depth) {
                const std::string name = std::to_string(depth) + level;
                if (mkdirat(parent, name.c_str(), 0700) != 0) {
                    throw std::runtime_error("mkdirat failed: " + std::to_string(errno));
                }
                if (depth == 0) {
                    m_first = name;
                }
                const int child = OpenFolderAt(parent, name);
                if (parent != m_top) {
                    close(parent);
                }
                parent = child;
                m_path += "/" + name;
            }
        } catch (...) {
            if (parent != m_top) {
                close(parent);
            }
            Remove();
            throw;
        }
        m_bottom = parent;
    }
    ~DeepChain() { Remove(); }
    DeepChain(const DeepChain&) = delete;
    DeepChain& operator=(const DeepChain&) = delete;

    // Path of a name in the deepest folder.
    std::string operator/(const std::string& name) const { return m_path + "/" + name; }
    int Bottom() const { return m_bottom; }

    // The files of the deepest folder and their bytes.
    std::map<std::string, std::string> Files() const {
        std::map<std::string, std::string> files;
        for (const std::string& name : NamesAt(m_bottom)) {
            const int fd = openat(m_bottom, name.c_str(), O_RDONLY | O_CLOEXEC);
            std::string bytes;
            char buffer[4096];
            for (ssize_t got; fd >= 0 && (got = read(fd, buffer, sizeof buffer)) > 0;) {
                bytes.append(buffer, static_cast<std::size_t>(got));
            }
            if (fd >= 0) {
                close(fd);
            }
            files[name] = bytes;
        }
        return files;
    }

    void Put(const std::string& name, const std::string& bytes) const {
        const int fd = openat(m_bottom, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        const bool ok = fd >= 0 && write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
        if (fd >= 0) {
            close(fd);
        }
        if (!ok) {
            throw std::runtime_error("cannot write " + name);
        }
    }

private:
    void Remove() {
        if (m_bottom >= 0) {
            close(m_bottom);
            m_bottom = -1;
        }
        if (!m_first.empty()) {
            RemoveTreeAt(m_top, m_first);
            m_first.clear();
        }
        if (m_top >= 0) {
            close(m_top);
            m_top = -1;
        }
    }

    int m_top = -1;
    std::string m_path;
    std::string m_first;
    int m_bottom = -1;
};

class DeepPathTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        StartApp();
    }
};

TEST_F(DeepPathTest, ConversionAndRestoreBelowAPathLongerThanPathMax) {
    const std::string name = "深い階層の曲.mp3";
    const std::string romaji = "fukai kaisou no kyoku.mp3";
    const std::string bytes = "bytes of the song";
    DeepChain chain(WorkFolder());
    chain.Put(name, bytes);
    chain.Put("other.txt", "stays");
    const std::string path = chain / name;
    ASSERT_GT(path.size(), static_cast<std::size_t>(PATH_MAX));
    struct stat status;
    ASSERT_NE(lstat(path.c_str(), &status), 0);
    ASSERT_EQ(errno, ENAMETOOLONG);

    const JobOutcome job = DropWorker(*app, {path});
    EXPECT_TRUE(job.changed);
    EXPECT_EQ(job.failedItems, 0);
    EXPECT_EQ(chain.Files(), (std::map<std::string, std::string>{{romaji, bytes}, {"other.txt", "stays"}}));
    // The record names the item by its full path, uncut.
    EXPECT_EQ(app->restoreLog.ReadText("data", "No1-0-Path", ""), path);
    EXPECT_EQ(app->restoreLog.ReadText("data", "No1-0-Type", ""), "FILE");
    EXPECT_EQ(app->restoreLog.ReadText("data", "No1-0-Data", ""), romaji);
    EXPECT_EQ(app->restoreLog.ReadText("data", "No1-Count", ""), "1");

    const RestoreOutcome restore = RestoreThreadProc(*app);
    EXPECT_TRUE(restore.ran);
    EXPECT_FALSE(restore.aborted);
    EXPECT_EQ(restore.failedRecords, 0);
    EXPECT_FALSE(restore.logWriteFailed);
    EXPECT_EQ(chain.Files(), (std::map<std::string, std::string>{{name, bytes}, {"other.txt", "stays"}}));
    EXPECT_FALSE(app->restoreLog.HasEntry());
    EXPECT_TRUE(ui.boxes.empty());
    for (const std::string& line : page.lines) {
        EXPECT_EQ(line.find("エラー"), std::string::npos) << line;
    }
}

} // namespace
} // namespace sorakin::test
