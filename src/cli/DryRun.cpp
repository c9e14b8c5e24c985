#include "cli/DryRun.h"

#include <set>

#include "app/CApplication.h"
#include "conversion/FileConversion.h"
#include "messages/CBaseDebug.h"
#include "platform/FileSystem.h"

namespace sorakin::cli {

namespace {

// The folders as they would be after the renames previewed so far.
class PlannedNames {
public:
    bool Exists(const std::string& path) const {
        if (m_taken.contains(path)) {
            return true;
        }
        return !m_freed.contains(path) && platform::PathExists(path);
    }

    void Rename(const std::string& from, const std::string& to) {
        m_taken.erase(from);
        m_freed.insert(from);
        m_freed.erase(to);
        m_taken.insert(to);
    }

    // An earlier path that is a folder above this one and would be renamed.
    const std::string* RenamedAncestor(const std::string& path) const {
        for (auto slash = path.rfind('/'); slash != std::string::npos && slash > 0;
             slash = path.rfind('/', slash - 1)) {
            auto it = m_freed.find(path.substr(0, slash));
            if (it != m_freed.end()) {
                return &*it;
            }
        }
        return nullptr;
    }

private:
    std::set<std::string> m_taken;
    std::set<std::string> m_freed;
};

} // namespace

int PreviewConversion(CApplication& app, const std::vector<std::string>& paths) {
    CBaseDebug& out = app.messages;
    PlannedNames planned;
    int failed = 0;
    for (const std::string& path : paths) {
        const auto slash = path.rfind('/');
        const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
        const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
        out.EndLine();
        out << "[変換]" << path;
        out.EndLine();
        if (name.empty()) {
            out << "[◆エラー]名前のないパスは変換できません : " << path;
            out.EndLine();
            ++failed;
            continue;
        }
        if (const std::string* ancestor = planned.RenamedAncestor(path)) {
            out << "[◆エラー]先に名前が変わるフォルダの中にあります : " << *ancestor;
            out.EndLine();
            ++failed;
            continue;
        }
        const std::string base = ConvertName(app, name);
        std::string target = base;
        if (target != name) {
            for (int n = 2; planned.Exists(folder + target); ++n) {
                target = InsertClashSuffix(base, n);
            }
            planned.Rename(path, folder + target);
            out << "\t名前：" << name << " -> " << target;
        } else {
            out << "\t名前：" << name << " (変更なし)";
        }
        out.EndLine();
    }
    return failed;
}

} // namespace sorakin::cli
