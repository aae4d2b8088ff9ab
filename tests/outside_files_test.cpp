// The tests read, besides the files of the repository, only files of packages
// that tools/install-deps.sh installs for them, so the suite passes on any
// machine set up by the README. Every absolute path the tests' sources name
// under a directory that packages install into must belong, by dpkg, to such a
// package (or to an essential one, present on every Debian system). Paths of
// the kernel and of the run (/proc, /dev, /tmp) and made-up ones
// (/nonexistent, a pretend home) are not files of any package.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The first directory of the paths that packages install into.
const std::set<std::string> kPackageRoots{"usr", "etc", "opt", "var", "bin", "sbin",
                                          "lib", "lib32", "lib64", "srv", "boot"};

struct NamedPath {
    std::string path;
    std::string where;  // file:line
};

// Every string literal that starts an absolute path under a package root.
std::vector<NamedPath> PathsNamedByTheTests() {
    std::vector<NamedPath> found;
    const fs::path tests = fs::path(SORA_SOURCE_DIR) / "tests";
    for (const auto& entry : fs::recursive_directory_iterator(tests)) {
        const std::string extension = entry.path().extension().string();
        if (extension != ".cpp" && extension != ".h" && extension != ".c" && extension != ".py" &&
            extension != ".sh") {
            continue;
        }
        std::ifstream source(entry.path());
        std::string line;
        for (int number = 1; std::getline(source, line); ++number) {
            for (size_t at = line.find("\"/"); at != std::string::npos; at = line.find("\"/", at + 1)) {
                const size_t end = line.find_first_of("\" ", at + 1);
                const std::string path = line.substr(at + 1, end == std::string::npos ? end : end - at - 1);
                const std::string root = path.substr(1, path.find('/', 1) - 1);
                if (kPackageRoots.count(root) == 0) continue;
                found.push_back({path, fs::relative(entry.path(), SORA_SOURCE_DIR).string() + ":" +
                                           std::to_string(number)});
            }
        }
    }
    return found;
}

// The standard output of a shell command.
std::string Output(const std::string& command) {
    std::string text;
    if (std::FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        for (size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, got);
        pclose(pipe);
    }
    return text;
}

std::string Quoted(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

std::set<std::string> PackagesInstalledForTheTests() {
    std::istringstream lines(Output(std::string(SORA_SOURCE_DIR) + "/tools/install-deps.sh --list test"));
    std::set<std::string> packages;
    for (std::string package; std::getline(lines, package);) packages.insert(package);
    return packages;
}

// The packages that own a path ("a, b: /path", an architecture after a colon).
std::vector<std::string> Owners(const std::string& path) {
    std::string text = Output("dpkg-query -S " + Quoted(path) + " 2>/dev/null");
    std::vector<std::string> owners;
    const size_t colon = text.find(": ");
    if (colon == std::string::npos) return owners;
    std::istringstream list(text.substr(0, colon));
    for (std::string owner; std::getline(list, owner, ',');) {
        owner.erase(0, owner.find_first_not_of(' '));
        owners.push_back(owner.substr(0, owner.find(':')));
    }
    return owners;
}

bool Essential(const std::string& package) {
    return Output("dpkg-query -W -f='${Essential}' " + Quoted(package) + " 2>/dev/null") == "yes";
}

TEST(OutsideFiles, EveryMachineFileTheTestsNameComesFromAPackageInstalledForThem) {
    const std::set<std::string> installed = PackagesInstalledForTheTests();
    ASSERT_FALSE(installed.empty()) << "tools/install-deps.sh --list test printed nothing";
    for (const NamedPath& named : PathsNamedByTheTests()) {
        std::vector<std::string> owners = Owners(named.path);
        bool provided = false;
        for (const std::string& owner : owners) provided = provided || installed.count(owner) > 0 || Essential(owner);
        EXPECT_TRUE(provided) << named.where << " reads " << named.path << ", which "
                              << (owners.empty() ? "belongs to no installed package"
                                                 : "comes from " + testing::PrintToString(owners))
                              << "; take it from the repository, or add its package to the test "
                                 "profile of tools/install-deps.sh";
    }
}

}  // namespace
