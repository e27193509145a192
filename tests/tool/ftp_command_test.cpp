// kvarta16 ftp: addresses, and each command against a small server on a free port.

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "ftp_url.h"
#include "small_ftp_server.h"
#include "tool_process.h"
#include "usage_error.h"

namespace {

using namespace tool_test;
using kvarta16::tool::FtpUrl;
using kvarta16::tool::read_ftp_url;
using kvarta16::tool::UsageError;

// ---- Addresses --------------------------------------------------------------------------------

struct GoodUrl {
    const char* text;
    const char* user;
    const char* host;
    int port;
    const char* directory;
    const char* name;
};

TEST(FtpUrls, AreTakenApart) {
    constexpr GoodUrl urls[] = {
        {"ftp://host", "", "host", 21, "", ""},
        {"ftp://host/", "", "host", 21, "", ""},
        {"ftp://host/a.txt", "", "host", 21, "", "a.txt"},
        {"ftp://host/b/c/a.txt", "", "host", 21, "b/c", "a.txt"},
        {"ftp://host/b/", "", "host", 21, "b", ""},
        {"ftp://host//a.txt", "", "host", 21, "/", "a.txt"},
        {"ftp://host//b/a.txt", "", "host", 21, "/b", "a.txt"},
        {"ftp://ola@host:2121/x", "ola", "host", 2121, "", "x"},
        {"ftp://ola%40firma@host:65535/z%20łąką", "ola@firma", "host", 65535, "", "z łąką"},
        {"ftp://ola@firma@host/x", "ola@firma", "host", 21, "", "x"},
        {"ftp://[::1]:1/x", "", "::1", 1, "", "x"},
        {"ftp://[2001:db8::1]", "", "2001:db8::1", 21, "", ""},
        {"ftp://127.0.0.1/a b?c#d", "", "127.0.0.1", 21, "", "a b?c#d"},
    };
    for (const GoodUrl& expected : urls) {
        SCOPED_TRACE(expected.text);
        const FtpUrl url = read_ftp_url(expected.text);
        EXPECT_EQ(url.user, expected.user);
        EXPECT_EQ(url.host, expected.host);
        EXPECT_EQ(url.port, expected.port);
        EXPECT_EQ(url.directory(), expected.directory);
        EXPECT_EQ(url.name(), expected.name);
    }
}

TEST(FtpUrls, AreReadStrictly) {
    constexpr const char* urls[] = {"",
                                    "host/x",
                                    "http://host/x",
                                    "FTP://host",
                                    "ftp://",
                                    "ftp:///x",
                                    "ftp://@host/x",
                                    "ftp://host:/x",
                                    "ftp://host:0/x",
                                    "ftp://host:65536/x",
                                    "ftp://host:21x/x",
                                    "ftp://host:-1/x",
                                    "ftp://host:+21/x",
                                    "ftp://ho st/x",
                                    "ftp://host\\x",
                                    "ftp://[::1/x",
                                    "ftp://[]/x",
                                    "ftp://[::1]x/x",
                                    "ftp://[g::1]/x",
                                    "ftp://host/%",
                                    "ftp://host/%4",
                                    "ftp://host/%zz",
                                    "ftp://host/%0d%0aDELE x",
                                    "ftp://host/%00",
                                    "ftp://host/a\nb",
                                    "ftp://o%0ala@host/x",
                                    "ftp://host/%ff",
                                    "ftp://ola:tajne@host/x",
                                    "ftp://:tajne@host/x"};
    for (const char* url : urls) {
        EXPECT_THROW(static_cast<void>(read_ftp_url(url)), UsageError) << url;
    }
}

TEST(FtpUrls, DoNotRepeatAPassword) {
    try {
        static_cast<void>(read_ftp_url("ftp://ola:tajne@host/x"));
        FAIL();
    } catch (const UsageError& error) {
        EXPECT_EQ(std::string(error.what()).find("tajne"), std::string::npos);
    }
}

// ---- Commands ---------------------------------------------------------------------------------

class FtpCommand : public testing::Test {
  protected:
    [[nodiscard]] std::string url(const std::string& path, const std::string& user = "ola@") const {
        return "ftp://" + user + server.host() + ":" + std::to_string(server.port()) + "/" + path;
    }
    [[nodiscard]] ToolRun run(const Words& words,
                              const std::string& password = SmallFtpServer::password) const {
        Options options;
        options.environment["KVARTA16_FTP_PASSWORD"] = password;
        Words all{"ftp"};
        all.insert(all.end(), words.begin(), words.end());
        return run_tool(all, options);
    }
    static std::string contents(const std::string& path) {
        std::ifstream file(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(file), {}};
    }

    TempFolder folder;
    SmallFtpServer server{0};
};

TEST_F(FtpCommand, ListsDirectoriesAndThenFiles) {
    server.put("cennik.txt", "abc");
    server.put("z łąką.txt", std::string(12345, 'x'));
    const ToolRun list = run({"ls", url("")});
    EXPECT_EQ(list.status, 0);
    EXPECT_EQ(list.err, "");
    EXPECT_EQ(list.out,
              "              2024-01-10 00:00  dane/\n"
              "           3  2024-01-10 00:00  cennik.txt\n"
              "       12345  2024-01-10 00:00  z łąką.txt\n");
}

TEST_F(FtpCommand, FetchesAndSends) {
    for (const std::size_t size : {0U, 1U, 99U, 100U, 250U, 100'000U}) {
        std::string bytes;
        for (std::size_t i = 0; i < size; ++i) {
            bytes += static_cast<char>(i * 31 + i / 256);
        }
        std::ofstream(folder.file("a.bin"), std::ios::binary) << bytes;
        const ToolRun put = run({"put", folder.file("a.bin"), url("")});
        EXPECT_EQ(put.status, 0) << put.err;
        EXPECT_EQ(put.out + put.err, "");
        EXPECT_EQ(server.contents("a.bin"), bytes) << size;
        const ToolRun get = run({"get", url("a.bin"), folder.file("b.bin")});
        EXPECT_EQ(get.status, 0) << get.err;
        EXPECT_EQ(get.out + get.err, "");
        EXPECT_EQ(contents(folder.file("b.bin")), bytes) << size;
    }
}

TEST_F(FtpCommand, ChangesWhatIsOnTheServer) {
    server.put("a.txt", "abc");
    EXPECT_EQ(run({"mv", url("a.txt"), "b.txt"}).status, 0);
    EXPECT_EQ(server.contents("b.txt"), "abc");
    EXPECT_EQ(run({"mkdir", url("nowy katalog")}).status, 0);
    EXPECT_EQ(run({"rm", url("b.txt")}).status, 0);
    EXPECT_EQ(server.contents("b.txt"), std::nullopt);
    const std::vector<std::string> commands = server.commands();
    EXPECT_NE(std::find(commands.begin(), commands.end(), "MKD nowy katalog"), commands.end());
}

TEST_F(FtpCommand, TellsTheServersWords) {
    const ToolRun gone = run({"rm", url("nie.txt")});
    EXPECT_EQ(gone.status, 1);
    EXPECT_NE(gone.err.find("550 nie ma"), std::string::npos) << gone.err;
    const ToolRun folder_gone = run({"ls", url("brak")});
    EXPECT_EQ(folder_gone.status, 1);
    EXPECT_NE(folder_gone.err.find("550 nie ma brak"), std::string::npos) << folder_gone.err;
    const ToolRun file_gone = run({"get", url("nie.txt"), folder.file("x")});
    EXPECT_EQ(file_gone.status, 1);
    EXPECT_EQ(file_gone.err, "kvarta16: the server has no file nie.txt\n");
    EXPECT_FALSE(std::filesystem::exists(folder.file("x")));
}

TEST_F(FtpCommand, IsAnonymousWithoutAUser) {
    EXPECT_EQ(run({"ls", url("", "")}).status, 0);
    EXPECT_EQ(server.commands().at(0), "USER anonymous");
}

TEST_F(FtpCommand, ShowsNoPassword) {
    const ToolRun wrong = run({"ls", url("")}, "złe-hasło");
    EXPECT_EQ(wrong.status, 1);
    EXPECT_NE(wrong.err.find("wrong user or password"), std::string::npos) << wrong.err;
    EXPECT_EQ((wrong.out + wrong.err).find("złe-hasło"), std::string::npos) << wrong.err;
}

TEST_F(FtpCommand, AsksForThePasswordOnATerminal) {
    TerminalRun terminal({"ftp", "ls", url("")});
    terminal.read_until("Password of ola: ");
    terminal.type(std::string(SmallFtpServer::password) + "\n");
    const ToolRun list = terminal.finish();
    EXPECT_EQ(list.status, 0) << list.out;
    EXPECT_NE(list.out.find("dane/"), std::string::npos);
    EXPECT_EQ(list.out.find(SmallFtpServer::password), std::string::npos) << list.out;
}

TEST_F(FtpCommand, WantsAPasswordWhereNobodyCanBeAsked) {
    const ToolRun nobody = run_tool({"ftp", "ls", url("")});
    EXPECT_EQ(nobody.status, 2);
    EXPECT_NE(nobody.err.find("KVARTA16_FTP_PASSWORD"), std::string::npos);
    EXPECT_EQ(server.commands(), std::vector<std::string>{});
}

TEST_F(FtpCommand, ShowsABarAndStopsAtCtrlC) {
    server.put("duży.bin", std::string(2'000'000, 'd'));
    server.milliseconds_a_piece = 20;
    Options options;
    options.environment["KVARTA16_FTP_PASSWORD"] = SmallFtpServer::password;
    TerminalRun terminal({"ftp", "get", url("du%C5%BCy.bin"), folder.file("b.bin")}, options);
    terminal.read_until("duży.bin [");
    terminal.type("\x03");
    const ToolRun get = terminal.finish();
    EXPECT_EQ(get.status, 130) << get.out;
    EXPECT_NE(get.out.find("interrupted"), std::string::npos) << get.out;
    const std::string part = contents(folder.file("b.bin"));
    EXPECT_LT(part.size(), 2'000'000U);
    EXPECT_EQ(part, std::string(part.size(), 'd'));
}

TEST_F(FtpCommand, SaysWhatIsWrongOnTheCommandLine) {
    EXPECT_EQ(run({"get", "http://host/x"}).status, 2);
    EXPECT_EQ(run({"get", url("")}).status, 2);
    EXPECT_EQ(run({"put", folder.file("nie ma"), url("")}).status, 2);
    EXPECT_EQ(run({"rm", url("dane/")}).status, 2);
    EXPECT_EQ(run({}).status, 2);
    EXPECT_EQ(server.commands(), std::vector<std::string>{});
}

}  // namespace
