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

// The same refusals as the job's: the log holds one line per value, and a
// rename takes one path component.
bool HasLineBreak(const std::string& text) {
    return text.find_first_of("\r\n") != std::string::npos;
}

bool IsPlainName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(std::string("/\r\n\0", 4)) == std::string::npos;
}

std::string Displayable(const std::string& path) {
    std::string out;
    for (char c : path) {
        out += c == '\r' ? std::string("\\r") : c == '\n' ? std::string("\\n") : std::string(1, c);
    }
    return out;
}

void Line(CBaseDebug& out, const std::string& text) {
    out << text;
    out.EndLine();
}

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
        Line(out, "[変換]" + Displayable(path));
        if (HasLineBreak(path)) {
            Line(out, "[◆エラー]改行を含むパスは変換できません");
            ++failed;
            continue;
        }
        if (name.empty() || name == "." || name == "..") {
            Line(out, "[◆エラー]名前のないパスは変換できません");
            ++failed;
            continue;
        }
        if (const std::string* ancestor = planned.RenamedAncestor(path)) {
            // The job would look for it under a folder name that is gone by then.
            Line(out, "[◆エラー]先に名前が変わるフォルダの中にあります : " + *ancestor);
            ++failed;
            continue;
        }
        const std::string base = ConvertName(app, name);
        if (base == name) {
            Line(out, "\t名前：" + name + " (変更なし)");
            continue;
        }
        if (!IsPlainName(base)) {
            Line(out, "[◆エラー]リネーム失敗 : " + base);
            ++failed;
            continue;
        }
        std::string target = base;
        for (int n = 2; planned.Exists(folder + target); ++n) {
            target = InsertClashSuffix(base, n);
        }
        planned.Rename(path, folder + target);
        Line(out, "\t名前：" + name + " -> " + target);
    }
    return failed;
}

} // namespace sorakin::cli
