// The code stands in three layers and includes only downwards: the host
// (host/) may include the game and the kit, the game (shell/, stage/,
// enemies/, bosses/) only itself, the kit's public header and the named ids
// written from its asset table, and the kit (platform/) only itself.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Layer {
    std::vector<std::string> folders;
    // Project includes allowed from this layer, as path prefixes.
    std::vector<std::string> mayInclude;
};

const Layer kKit{{"platform"}, {"platform/"}};
const Layer kGame{{"shell", "stage", "enemies", "bosses"},
                  {"shell/", "stage/", "enemies/", "bosses/", "platform/kit.h", "generated/asset_ids.h"}};
const Layer kHost{{"host"},
                  {"host/", "shell/", "stage/", "enemies/", "bosses/", "platform/", "generated/asset_ids.h"}};

// Calls `check` with each include line of the layer's sources and the
// source's name (folder/file).
template <typename Check>
void ForEachInclude(const Layer& layer, Check check) {
    for (const std::string& folder : layer.folders) {
        for (const auto& entry : fs::directory_iterator(fs::path(SORA_SOURCE_DIR) / folder)) {
            std::ifstream source(entry.path());
            const std::string name = folder + "/" + entry.path().filename().string();
            std::string line;
            while (std::getline(source, line)) {
                if (line.rfind("#include", 0) == 0) check(line, name);
            }
        }
    }
}

// Every `#include "..."` of the layer's sources that it may not name.
std::vector<std::string> ForbiddenIncludes(const Layer& layer) {
    std::vector<std::string> found;
    ForEachInclude(layer, [&](const std::string& line, const std::string& name) {
        const std::string directive = "#include \"";
        if (line.rfind(directive, 0) != 0) return;
        std::string target = line.substr(directive.size());
        target = target.substr(0, target.find('"'));
        bool allowed = false;
        for (const std::string& prefix : layer.mayInclude) allowed = allowed || target.rfind(prefix, 0) == 0;
        if (!allowed) found.push_back(name + " includes " + target);
    });
    return found;
}

TEST(Layers, EachLayerIncludesOnlyTheLayersBelowIt) {
    for (const Layer* layer : {&kKit, &kGame, &kHost}) {
        std::vector<std::string> forbidden = ForbiddenIncludes(*layer);
        EXPECT_TRUE(forbidden.empty()) << ::testing::PrintToString(forbidden);
    }
}

// SDL stays in the kit and the host: no source of the game names one of its
// headers, in either form of include.
TEST(Layers, TheGameIncludesNoSdlHeader) {
    std::vector<std::string> found;
    ForEachInclude(kGame, [&](const std::string& line, const std::string& name) {
        if (line.find("SDL") != std::string::npos) found.push_back(name + ": " + line);
    });
    EXPECT_TRUE(found.empty()) << ::testing::PrintToString(found);
}

// The kit's testing hooks are built only into the kit that tests link.
TEST(Layers, TheShippedProgramCarriesNoTestingHooks) {
    std::ifstream program(SORA_BINARY, std::ios::binary);
    ASSERT_TRUE(program) << SORA_BINARY;
    std::string bytes((std::istreambuf_iterator<char>(program)), std::istreambuf_iterator<char>());
    ASSERT_NE(bytes.find("GameFrame"), std::string::npos) << "the symbol names are not where expected";
    for (const char* hook : {"KitTestingStartHeadless", "KitTestingReadPixels", "KitTestingTextureAlpha",
                             "KitTestingAddResource", "KitTestingSetKeyCounter"}) {
        EXPECT_EQ(bytes.find(hook), std::string::npos) << hook;
    }
}

}  // namespace
