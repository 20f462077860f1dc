// SPDX-License-Identifier: GPL-3.0-or-later
#include "cmcGTex.h"
#include "cmcGTexLists.h"

#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The usage text of the table as the programs print it: the English edition, or the Japanese
// one turned from its stored bytes into the terminal's UTF-8.
QByteArray usageText(const char* key, cmcGTex::Edition edition) {
    cmcGTex table;
    table.setSource(edition == cmcGTex::English ? gtexEnglishLines : gtexJapaneseLines);
    table.setEdition(edition);
    return table.display(table.multiLineText(key)).toUtf8() + '\n';
}

struct OptionCase {
    const char* name;
    const char* program;
    const char* option;
    const char* locale;
    QByteArray expected;
};

void PrintTo(const OptionCase& option, std::ostream* out) {
    *out << option.name;
}

class StandardOption : public testing::TestWithParam<OptionCase> {};

// A scratch home, no display of any kind and no settings: the answer must come before the
// program needs one, and must leave no lock and no settings file behind.
TEST_P(StandardOption, PrintsToStandardOutputAndExitsZero) {
    QTemporaryDir home;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* variable : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY", "LC_ALL",
                                 "LC_MESSAGES", "XDG_CONFIG_DIRS"})
        environment.remove(variable);
    environment.insert("LANG", GetParam().locale);
    environment.insert("HOME", home.path());
    environment.insert("XDG_CONFIG_HOME", home.filePath("config"));
    environment.insert("XDG_CONFIG_DIRS", home.filePath("etc"));
    environment.insert("XDG_RUNTIME_DIR", home.filePath("run"));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(GetParam().program, {GetParam().option});
    ASSERT_TRUE(process.waitForFinished(20000));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 0);
    EXPECT_EQ(process.readAllStandardOutput(), GetParam().expected);
    EXPECT_EQ(process.readAllStandardError(), QByteArray());
    EXPECT_TRUE(QDir(home.path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
}

const QByteArray Version = MAVIK_VERSION;

INSTANTIATE_TEST_SUITE_P(
    Programs, StandardOption,
    testing::Values(
        OptionCase{"mavikHelp", MAVIK_PROGRAM, "--help", "C.UTF-8",
                   usageText("GI_App_Usage", cmcGTex::English)},
        OptionCase{"mavikHelpJapanese", MAVIK_PROGRAM, "--help", "ja_JP.UTF-8",
                   usageText("GI_App_Usage", cmcGTex::Japanese)},
        OptionCase{"mavikVersion", MAVIK_PROGRAM, "--version", "C.UTF-8",
                   "mavik " + Version + '\n'},
        OptionCase{"cliHelp", MAVIK_CLI, "--help", "C.UTF-8",
                   usageText("GI_Cli_Usage", cmcGTex::English)},
        OptionCase{"cliVersion", MAVIK_CLI, "--version", "C.UTF-8", "mavik-cli " + Version + '\n'},
        OptionCase{"simHelp", MAVIK_SIM, "--help", "C.UTF-8",
                   usageText("GI_Sim_Usage", cmcGTex::English)},
        OptionCase{"simVersion", MAVIK_SIM, "--version", "C.UTF-8", "mavik-sim " + Version + '\n'}),
    [](const testing::TestParamInfo<OptionCase>& info) { return info.param.name; });

// The usage text of --help is the one a usage error prints to standard error.
TEST(StandardOptionUsage, IsTheTextOfAUsageError) {
    for (const auto& [program, wrong] :
         {std::pair{MAVIK_CLI, "frobnicate"}, std::pair{MAVIK_SIM, "--frobnicate"}}) {
        QProcess process;
        process.start(program, {wrong});
        ASSERT_TRUE(process.waitForFinished(20000));
        EXPECT_EQ(process.exitCode(), 64) << program;
        QProcess help;
        help.start(program, {"--help"});
        ASSERT_TRUE(help.waitForFinished(20000));
        EXPECT_EQ(process.readAllStandardError(), help.readAllStandardOutput()) << program;
    }
}

} // namespace
