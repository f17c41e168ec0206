// SPDX-FileCopyrightText: 2026 Vemra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What the build installs and packages: the program, its desktop entry, icon and
// AppStream metadata where a desktop looks for them, accepted by the freedesktop
// validators, and a Debian package that names every package the program needs.
//
// The build folder is installed with `cmake --install` into a private DESTDIR and
// packaged with `cpack` into a private folder, once for the whole test run, by the
// CTest fixtures install_tests.install and install_tests.package
// (tests/install_fixture.cmake), which pass the folders on in VEMRA_INSTALLED_TREE
// and VEMRA_DEBIAN_PACKAGE. Nothing is installed on the system.

#include "x_session.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QString>
#include <QSvgRenderer>
#include <QXmlStreamReader>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <dlfcn.h>
#include <link.h>

namespace {

using vemra::test_support::Capture;
using vemra::test_support::CommandResult;
using vemra::test_support::runCommand;
namespace fs = std::filesystem;

const std::string AppId = "org.ostrevia.Vemra";
const std::string DesktopEntry = "share/applications/" + AppId + ".desktop";
const std::string Metainfo = "share/metainfo/" + AppId + ".metainfo.xml";
const std::string ScalableIcon = "share/icons/hicolor/scalable/apps/" + AppId + ".svg";

std::string pngIcon(int size) {
    const std::string dir = std::to_string(size) + "x" + std::to_string(size);
    return "share/icons/hicolor/" + dir + "/apps/" + AppId + ".png";
}

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::istringstream in(text);
    std::string part;
    while (std::getline(in, part, separator)) {
        parts.push_back(part);
    }
    return parts;
}

std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\n");
    if (first == std::string::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t\n") - first + 1);
}

// The keys of the [Desktop Entry] group; localized keys keep their [locale].
std::map<std::string, std::string> desktopEntryKeys(const std::string& text) {
    std::map<std::string, std::string> keys;
    bool inMainGroup = false;
    for (const std::string& line : split(text, '\n')) {
        if (line.empty() || line.front() == '#') {
            continue;
        }
        if (line.front() == '[') {
            inMainGroup = line == "[Desktop Entry]";
            continue;
        }
        const auto equals = line.find('=');
        if (inMainGroup && equals != std::string::npos) {
            keys[trimmed(line.substr(0, equals))] = trimmed(line.substr(equals + 1));
        }
    }
    return keys;
}

bool hasNonAscii(const std::string& text) {
    return std::any_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

// The folder a fixture prepared, named by an environment variable.
std::string fixtureFolder(const char* variable) {
    const char* value = std::getenv(variable);
    return value == nullptr ? std::string() : std::string(value);
}

// The build folder installed under a private DESTDIR by the fixture install_tests.install.
class InstalledTree : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(root().empty())
            << "VEMRA_INSTALLED_TREE is not set: run these tests through ctest, whose "
               "fixture install_tests.install installs the build folder first";
        ASSERT_TRUE(fs::is_directory(installed(""))) << "nothing installed under " << root();
    }

    static fs::path root() { return fixtureFolder("VEMRA_INSTALLED_TREE"); }
    // A path below the installation prefix /usr.
    static fs::path installed(const std::string& relative) { return root() / "usr" / relative; }
};

TEST_F(InstalledTree, ProgramIsAnExecutableThatDoesNotReachIntoTheBuildFolder) {
    const fs::path program = installed("bin/vemra");
    ASSERT_TRUE(fs::is_regular_file(program)) << program;
    const fs::perms perms = fs::status(program).permissions();
    for (fs::perms who : {fs::perms::owner_exec, fs::perms::group_exec, fs::perms::others_exec}) {
        EXPECT_NE(perms & who, fs::perms::none) << "not executable by everyone";
    }
    EXPECT_EQ(readFile(program).substr(0, 4), "\x7f"
                                              "ELF");

    // The build tree's run path must be gone: an installed program that still looks for
    // libraries in a build folder works only on the machine that built it.
    const CommandResult dynamic = runCommand({"readelf", "-d", program.string()});
    ASSERT_EQ(dynamic.exitCode, 0);
    EXPECT_EQ(dynamic.output.find(VEMRA_BUILD_DIR), std::string::npos) << dynamic.output;

    const CommandResult libraries = runCommand({"ldd", program.string()});
    ASSERT_EQ(libraries.exitCode, 0) << libraries.output;
    EXPECT_EQ(libraries.output.find("not found"), std::string::npos) << libraries.output;
}

// Nothing installed holds a path of the build or the source tree: an installed
// program that looked for its modules there would find them only on the machine
// that built it, and only as long as the build is kept. Read as `strings` and
// `strings -e l` would, in every installed program and module: Qt's string
// literals are kept in UTF-16.
TEST_F(InstalledTree, ProgramAndModulesHoldNoPathOfTheBuildOrSourceTree) {
    const fs::path buildDir = fs::weakly_canonical(VEMRA_BUILD_DIR);
    // This file's path as it was compiled is the source tree's tests folder.
    const fs::path sourceDir =
        fs::weakly_canonical(buildDir / __FILE__).parent_path().parent_path();
    std::vector<fs::path> binaries;
    for (const auto& entry : fs::recursive_directory_iterator(root())) {
        if (entry.is_regular_file() && readFile(entry.path()).substr(0, 4) == "\x7f"
                                                                              "ELF") {
            binaries.push_back(entry.path());
        }
    }
    const auto has = [&](const fs::path& path) {
        return std::find(binaries.begin(), binaries.end(), path) != binaries.end();
    };
    EXPECT_TRUE(has(installed("bin/vemra")));
    EXPECT_TRUE(std::any_of(binaries.begin(), binaries.end(), [](const fs::path& path) {
        return path.filename() == "vemra-svg.so";
    })) << "the SVG writer module";
    for (const fs::path& binary : binaries) {
        const std::string bytes = readFile(binary);
        for (const fs::path& tree : {buildDir, sourceDir, fs::path(VEMRA_BUILD_DIR)}) {
            const QString path = QString::fromStdString(tree.string());
            const std::string utf16(reinterpret_cast<const char*>(path.utf16()),
                                    static_cast<std::size_t>(path.size()) * sizeof(char16_t));
            EXPECT_EQ(bytes.find(tree.string()), std::string::npos)
                << binary << " holds the path " << tree;
            EXPECT_EQ(bytes.find(utf16), std::string::npos)
                << binary << " holds the path " << tree << " in UTF-16";
        }
    }
}

TEST_F(InstalledTree, DataFilesAreWhereADesktopLooksForThem) {
    for (const std::string& relative : {DesktopEntry, Metainfo, ScalableIcon}) {
        const fs::path path = installed(relative);
        EXPECT_TRUE(fs::is_regular_file(path)) << path;
        EXPECT_GT(fs::exists(path) ? fs::file_size(path) : 0, 0u) << path;
    }
}

class InstalledIcon : public InstalledTree, public ::testing::WithParamInterface<int> {};

TEST_P(InstalledIcon, IsAPictureOfItsSize) {
    const int size = GetParam();
    const fs::path path = installed(pngIcon(size));
    ASSERT_TRUE(fs::is_regular_file(path)) << path;
    const QImage icon(QString::fromStdString(path.string()), "PNG");
    ASSERT_FALSE(icon.isNull()) << path << " is not a PNG image";
    EXPECT_EQ(icon.width(), size);
    EXPECT_EQ(icon.height(), size);

    // Something is drawn: some pixels are opaque, and not all of one colour.
    const QImage argb = icon.convertToFormat(QImage::Format_ARGB32);
    std::set<QRgb> colours;
    int opaque = 0;
    for (int y = 0; y < argb.height(); ++y) {
        for (int x = 0; x < argb.width(); ++x) {
            const QRgb pixel = argb.pixel(x, y);
            opaque += qAlpha(pixel) == 255 ? 1 : 0;
            colours.insert(pixel);
        }
    }
    EXPECT_GT(opaque, size * size / 8) << "icon is nearly transparent";
    EXPECT_GT(colours.size(), 2u) << "icon has no picture on it";
}

INSTANTIATE_TEST_SUITE_P(HicolorSizes, InstalledIcon,
                         ::testing::Values(16, 22, 24, 32, 48, 64, 128, 256),
                         [](const auto& info) { return "px" + std::to_string(info.param); });

TEST_F(InstalledTree, ScalableIconIsASquareSvg) {
    QSvgRenderer renderer(QString::fromStdString(installed(ScalableIcon).string()));
    ASSERT_TRUE(renderer.isValid()) << "not an SVG picture";
    const QRectF box = renderer.viewBoxF();
    EXPECT_GT(box.width(), 0);
    EXPECT_DOUBLE_EQ(box.width(), box.height()) << "a square icon is drawn in a square box";
}

struct Validator {
    std::string name;
    std::vector<std::string> command; // "{root}" and "{file}" are filled in
    std::string file;                 // below the prefix, empty for the whole tree
};

void PrintTo(const Validator& validator, std::ostream* out) {
    *out << validator.name;
}

class InstalledFileValidation : public InstalledTree,
                                public ::testing::WithParamInterface<Validator> {};

TEST_P(InstalledFileValidation, Passes) {
    const Validator& validator = GetParam();
    std::vector<std::string> command;
    for (const std::string& arg : validator.command) {
        if (arg == "{root}") {
            command.push_back(root().string());
        } else if (arg == "{file}") {
            command.push_back(installed(validator.file).string());
        } else {
            command.push_back(arg);
        }
    }
    // Vemra has no web site yet and names none it cannot vouch for. AppStream
    // 1.0 warns about a missing homepage; that one warning is lowered to an
    // information where the validator knows it (0.16 does not, and does not
    // warn about it either).
    if (command.front() == "appstreamcli") {
        std::vector<std::string> lowered = command;
        lowered.insert(lowered.begin() + 2, "--override=url-homepage-missing=info");
        const CommandResult probe = runCommand(lowered, Capture::OutputAndErrors);
        if (probe.output.find("is not recognized") == std::string::npos) {
            command = lowered;
        }
    }
    const CommandResult result = runCommand(command, Capture::OutputAndErrors);
    EXPECT_EQ(result.exitCode, 0) << command.front() << " says:\n" << result.output;
}

INSTANTIATE_TEST_SUITE_P(
    Freedesktop, InstalledFileValidation,
    ::testing::Values(
        Validator{"DesktopEntry", {"desktop-file-validate", "{file}"}, DesktopEntry},
        Validator{
            "Metainfo", {"appstreamcli", "validate", "--no-net", "--pedantic", "{file}"}, Metainfo},
        // Also checks the metainfo against the desktop entry and icon installed with it.
        Validator{"MetainfoWithItsDesktopEntry",
                  {"appstreamcli", "validate-tree", "--no-net", "{root}"},
                  ""}),
    [](const auto& info) { return info.param.name; });

TEST_F(InstalledTree, DesktopEntryStartsTheProgramWithItsNameAndIcon) {
    const auto keys = desktopEntryKeys(readFile(installed(DesktopEntry)));
    const std::map<std::string, std::string> exact = {
        {"Type", "Application"}, {"Name", "調節力Vemra"}, {"Exec", "vemra"}, {"Terminal", "false"}};
    for (const auto& [key, value] : exact) {
        const auto found = keys.find(key);
        ASSERT_NE(found, keys.end()) << "no " << key << " key";
        EXPECT_EQ(found->second, value) << key;
    }

    // A comment for everyone and one in Japanese, the language of the window.
    ASSERT_TRUE(keys.count("Comment") && keys.count("Comment[ja]"));
    EXPECT_FALSE(keys.at("Comment").empty());
    EXPECT_TRUE(hasNonAscii(keys.at("Comment[ja]"))) << keys.at("Comment[ja]");
    EXPECT_NE(keys.at("Comment[ja]"), keys.at("Comment"));

    ASSERT_TRUE(keys.count("Categories"));
    const std::vector<std::string> categories = split(keys.at("Categories"), ';');
    for (const std::string wanted : {"Education", "Science"}) {
        EXPECT_NE(std::find(categories.begin(), categories.end(), wanted), categories.end())
            << "Categories=" << keys.at("Categories") << " lacks " << wanted;
    }

    // The icon is named by theme name, and the theme has it at every size.
    ASSERT_TRUE(keys.count("Icon"));
    const std::string icon = keys.at("Icon");
    EXPECT_EQ(fs::path(ScalableIcon).stem().string(), icon);
    EXPECT_TRUE(fs::exists(installed("share/icons/hicolor/scalable/apps/" + icon + ".svg")));
    EXPECT_TRUE(fs::exists(installed("share/icons/hicolor/48x48/apps/" + icon + ".png")));

    // Exec names the installed program, found on PATH in /usr/bin.
    EXPECT_TRUE(fs::exists(installed("bin/" + keys.at("Exec"))));
}

// The metainfo's elements with their text, by path from the root ("component/id");
// an attribute "type" is listed as "component/launchable@type".
std::multimap<std::string, std::string> metainfoElements(const std::string& xml,
                                                         std::string& error) {
    std::vector<std::pair<std::string, std::string>> records;
    std::vector<std::size_t> open; // records of the elements not yet closed
    QXmlStreamReader reader(QByteArray::fromStdString(xml));
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            std::string key = open.empty() ? std::string() : records[open.back()].first + "/";
            key += reader.name().toString().toStdString();
            const QString type = reader.attributes().value("type").toString();
            if (!type.isEmpty()) {
                records.emplace_back(key + "@type", type.toStdString());
            }
            records.emplace_back(key, std::string());
            open.push_back(records.size() - 1);
        } else if (reader.isCharacters() && !open.empty()) {
            records[open.back()].second += reader.text().toString().trimmed().toStdString();
        } else if (reader.isEndElement() && !open.empty()) {
            open.pop_back();
        }
    }
    if (reader.hasError()) {
        error = reader.errorString().toStdString();
    }
    return {records.begin(), records.end()};
}

TEST_F(InstalledTree, MetainfoDescribesTheSameProgram) {
    std::string error;
    const auto elements = metainfoElements(readFile(installed(Metainfo)), error);
    ASSERT_TRUE(error.empty()) << error;

    // What a software centre shows about the program, and may not do without.
    for (const std::string required :
         {"component/id", "component/name", "component/summary", "component/description/p",
          "component/metadata_license", "component/project_license", "component/content_rating",
          "component/launchable", "component/provides/binary"}) {
        EXPECT_GT(elements.count(required), 0u) << "no " << required;
    }

    const auto text = [&](const std::string& key) {
        const auto found = elements.find(key);
        return found == elements.end() ? std::string() : found->second;
    };
    EXPECT_EQ(text("component/id"), AppId);
    EXPECT_EQ(text("component/name"), "調節力Vemra");
    EXPECT_EQ(text("component/launchable"), fs::path(DesktopEntry).filename().string());
    EXPECT_EQ(text("component/launchable@type"), "desktop-id");
    EXPECT_EQ(text("component/provides/binary"), "vemra");
    EXPECT_EQ(text("component/project_license"), "GPL-3.0-or-later");
    EXPECT_TRUE(fs::exists(installed("bin/" + text("component/provides/binary"))));
    EXPECT_FALSE(text("component/summary").empty());
}

// The Debian package made by CPack from the build folder, and its files unpacked
// by dpkg-deb in the folder's "unpacked", by the fixture install_tests.package.
class DebianPackage : public ::testing::Test {
protected:
    void SetUp() override {
        m_folder = fixtureFolder("VEMRA_DEBIAN_PACKAGE");
        ASSERT_FALSE(m_folder.empty())
            << "VEMRA_DEBIAN_PACKAGE is not set: run these tests through ctest, whose "
               "fixture install_tests.package makes the package first";
        for (const auto& entry : fs::directory_iterator(m_folder)) {
            const std::string name = entry.path().filename().string();
            if (name.rfind("vemra_", 0) == 0 && entry.path().extension() == ".deb") {
                m_package = entry.path().string();
            }
        }
        ASSERT_FALSE(m_package.empty()) << "no vemra_*.deb in " << m_folder;
        m_unpacked = m_folder + "/unpacked";
        ASSERT_TRUE(fs::is_directory(m_unpacked)) << "the package is not unpacked in " << m_unpacked;
    }

    std::string field(const std::string& name) {
        return trimmed(runCommand({"dpkg-deb", "-f", m_package, name}).output);
    }

    std::string m_folder;
    std::string m_package;
    std::string m_unpacked;
};

// Package names in a Depends field, without versions or alternatives' operators.
std::set<std::string> packageNames(const std::string& depends) {
    std::set<std::string> names;
    for (const std::string& entry : split(depends, ',')) {
        for (const std::string& alternative : split(entry, '|')) {
            const std::string name = trimmed(alternative.substr(0, alternative.find('(')));
            if (!name.empty()) {
                names.insert(name.substr(0, name.find(':')));
            }
        }
    }
    return names;
}

// The packages that hold a file, as dpkg says; empty when none does. dpkg knows
// a file by the path its package put it at: with a merged /usr, a library that
// the loader finds in /lib may belong to a package as /usr/lib, and its soname
// may be a link to a file with the full version; so the path is also tried with
// its folder resolved, then resolved entirely.
std::set<std::string> owningPackages(const fs::path& file) {
    std::vector<fs::path> paths = {file};
    std::error_code error;
    const fs::path folder = fs::canonical(file.parent_path(), error);
    if (!error) {
        paths.push_back(folder / file.filename());
    }
    const fs::path real = fs::canonical(file, error);
    if (!error) {
        paths.push_back(real);
    }
    for (const fs::path& path : paths) {
        const CommandResult owners = runCommand({"dpkg-query", "-S", path.string()});
        std::set<std::string> names;
        // "libqt6core6t64:amd64: /usr/lib/…", or several packages before the colon.
        for (const std::string& line : split(owners.output, '\n')) {
            const auto colon = line.find(": ");
            if (colon != std::string::npos && line.rfind("diversion by ", 0) != 0) {
                names.merge(packageNames(line.substr(0, colon)));
            }
        }
        if (owners.exitCode == 0 && !names.empty()) {
            return names;
        }
    }
    return {};
}

// The libraries a program names as needed (its DT_NEEDED entries), by soname.
std::vector<std::string> neededLibraries(const std::string& program) {
    std::vector<std::string> names;
    for (const std::string& line : split(runCommand({"readelf", "-d", program}).output, '\n')) {
        // " 0x0000000000000001 (NEEDED)  Shared library: [libQt6Core.so.6]"
        const auto open = line.find('[');
        if (line.find("(NEEDED)") != std::string::npos && open != std::string::npos) {
            names.push_back(line.substr(open + 1, line.find(']', open) - open - 1));
        }
    }
    return names;
}

// Where the dynamic loader finds each library of a program, by soname.
std::map<std::string, std::string> resolvedLibraries(const std::string& program) {
    std::map<std::string, std::string> paths;
    for (const std::string& line : split(runCommand({"ldd", program}).output, '\n')) {
        // "libQt6Core.so.6 => /lib/x86_64-linux-gnu/libQt6Core.so.6 (0x…)"
        const auto arrow = line.find(" => ");
        const auto end = line.rfind(" (");
        if (arrow != std::string::npos && end != std::string::npos && end > arrow) {
            paths[trimmed(line.substr(0, arrow))] = line.substr(arrow + 4, end - arrow - 4);
        }
    }
    return paths;
}

// The file of the library that this process gets from dlopen with the soname, as
// the program does when it prints; empty when there is none.
std::string loadedLibraryPath(const std::string& soname) {
    void* library = dlopen(soname.c_str(), RTLD_LAZY | RTLD_LOCAL);
    if (library == nullptr) {
        return {};
    }
    const link_map* map = nullptr;
    std::string path;
    if (dlinfo(library, RTLD_DI_LINKMAP, &map) == 0 && map != nullptr) {
        path = map->l_name;
    }
    dlclose(library);
    return path;
}

// Every package named here is asked of dpkg on the system the test runs on, as
// the names differ between releases (libqt6core6 on Debian 12, libqt6core6t64 on 13).
TEST_F(DebianPackage, DependsOnThePackagesOfEveryLibraryItLinksOrLoadsAndTheJapaneseFont) {
    EXPECT_EQ(field("Package"), "vemra");
    EXPECT_EQ(field("Architecture"), trimmed(runCommand({"dpkg", "--print-architecture"}).output));

    const std::string depends = field("Depends");
    const std::set<std::string> names = packageNames(depends);
    const auto expectDependsOnOneOf = [&](const std::set<std::string>& owners,
                                          const std::string& what) {
        ASSERT_FALSE(owners.empty()) << "no package holds " << what;
        const bool found = std::any_of(owners.begin(), owners.end(),
                                       [&](const std::string& name) { return names.count(name); });
        std::string list;
        for (const std::string& owner : owners) {
            list += (list.empty() ? "" : " or ") + owner;
        }
        EXPECT_TRUE(found) << "Depends: " << depends << "\nlacks " << list << ", which holds "
                           << what;
    };

    // The program as the package installs it, with the libraries it links.
    const std::string program = m_unpacked + "/usr/bin/vemra";
    const std::vector<std::string> needed = neededLibraries(program);
    ASSERT_FALSE(needed.empty()) << "readelf lists no libraries that " << program << " needs";
    const std::map<std::string, std::string> found = resolvedLibraries(program);
    for (const std::string& soname : needed) {
        const auto path = found.find(soname);
        ASSERT_NE(path, found.end()) << "ldd does not find " << soname;
        expectDependsOnOneOf(owningPackages(path->second), soname + " (" + path->second + ")");
    }
    // Among them Qt, the C++ library and the C library.
    for (const std::string soname : {"libQt6Widgets.so.6", "libstdc++.so.6", "libc.so.6"}) {
        EXPECT_NE(std::find(needed.begin(), needed.end(), soname), needed.end()) << soname;
    }

    // The CUPS library, which the program loads only when it prints.
    const std::string cups = loadedLibraryPath("libcups.so.2");
    ASSERT_FALSE(cups.empty()) << "no libcups.so.2 to load: " << dlerror();
    expectDependsOnOneOf(owningPackages(cups), "libcups.so.2 (" + cups + ")");

    // The Japanese Gothic face the window is drawn with.
    EXPECT_TRUE(names.count("fonts-ipafont-gothic")) << "Depends: " << depends;
}

TEST_F(DebianPackage, HoldsTheProgramAndItsDesktopFilesUnderUsr) {
    const CommandResult listing = runCommand({"dpkg-deb", "-c", m_package});
    ASSERT_EQ(listing.exitCode, 0);
    std::map<std::string, std::string> files; // path and its listing line
    for (const std::string& line : split(listing.output, '\n')) {
        const auto path = line.find(" ./");
        if (path != std::string::npos) {
            const std::string file = line.substr(path + 1);
            files[file] = line;
            // Nothing outside /usr: no build paths, no /usr/local.
            EXPECT_TRUE(file == "./" || file.rfind("./usr/", 0) == 0) << file;
            EXPECT_EQ(file.rfind("./usr/local", 0), std::string::npos) << file;
        }
    }
    for (const std::string& relative :
         {std::string("bin/vemra"), DesktopEntry, Metainfo, ScalableIcon, pngIcon(48)}) {
        EXPECT_TRUE(files.count("./usr/" + relative)) << relative << " is not in the package";
    }
    const auto program = files.find("./usr/bin/vemra");
    ASSERT_NE(program, files.end());
    EXPECT_EQ(program->second.rfind("-rwxr-xr-x root/root", 0), 0u)
        << "the program is not executable by everyone or not owned by root: " << program->second;
}

// The licence goes with the package, where Debian keeps it.
TEST_F(DebianPackage, CarriesItsLicenceInTheCopyrightFile) {
    const std::string copyright = readFile(m_unpacked + "/usr/share/doc/vemra/copyright");
    ASSERT_FALSE(copyright.empty()) << "no /usr/share/doc/vemra/copyright in the package";
    EXPECT_EQ(copyright.rfind("Format: https://www.debian.org/doc/packaging-manuals/"
                              "copyright-format/1.0/",
                              0),
              0u)
        << copyright;
    EXPECT_NE(copyright.find("License: GPL-3+"), std::string::npos) << copyright;
    EXPECT_NE(copyright.find("/usr/share/common-licenses/GPL-3"), std::string::npos) << copyright;
}

} // namespace
