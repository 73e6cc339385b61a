// Every test program runs in a home of its own: before main, HOME and the XDG folders point into a
// fresh temporary folder, removed again at the end. Settings, the last map, desktop entries and
// backups a test writes, directly or through a program it starts, never reach the user's own.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>

namespace {

struct TestHome {
    std::string base;
    pid_t owner = getpid();

    TestHome()
    {
        const char *tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/varn-test-home-XXXXXX";
        if (!mkdtemp(pattern.data())) return;
        base = pattern;
        const struct { const char *name, *folder; } places[] = {
            {"HOME", "home"},           {"XDG_CONFIG_HOME", "config"}, {"XDG_DATA_HOME", "data"},
            {"XDG_STATE_HOME", "state"}, {"XDG_CACHE_HOME", "cache"},   {"XDG_RUNTIME_DIR", "runtime"},
        };
        for (const auto &p : places) {
            std::string path = base + "/" + p.folder;
            std::error_code ec;
            std::filesystem::create_directory(path, ec);
            std::filesystem::permissions(path, std::filesystem::perms::owner_all, ec);
            setenv(p.name, path.c_str(), 1);
        }
    }
    ~TestHome()
    {
        // A forked child that ends normally must not take its parent's home away.
        if (base.empty() || getpid() != owner) return;
        std::error_code ec;
        std::filesystem::remove_all(base, ec);
    }
};

const TestHome Home;

} // namespace
