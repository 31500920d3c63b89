// Cold start: the real app binary spawned afresh for every run, offscreen,
// with an empty home and data folders of its own (the first run of a new
// user) and a private session bus, timed from the spawn to its first frame
// on screen. The app prints the monotonic clock at that frame and quits when
// NIMBREL_FIRST_FRAME_EXIT is set.
#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace {

std::vector<double> firstFrames;
QByteArray busAddress;

bool inherited(const char *entry)
{
    // Everything that says where the user's files, display and bus are is
    // replaced by the run's own.
    static const char *const replaced[] = {"HOME=", "XDG_", "DBUS_SESSION_BUS_ADDRESS=", "DISPLAY=",
                                           "WAYLAND_DISPLAY=", "QT_QPA_PLATFORM=", "NIMBREL_"};
    return std::none_of(std::begin(replaced), std::end(replaced),
                        [&](const char *prefix) { return std::strncmp(entry, prefix, std::strlen(prefix)) == 0; });
}

// Milliseconds from the spawn to the first frame, or nothing when the app
// failed or took longer than 60 s.
std::optional<double> startOnce()
{
    QTemporaryDir home;
    for (const char *sub : {"config", "data", "cache", "state", "runtime"})
        QDir(home.path()).mkpath(QString::fromLatin1(sub));
    QFile::setPermissions(home.filePath(QStringLiteral("runtime")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QByteArray base = QFile::encodeName(home.path());

    std::vector<QByteArray> env;
    for (char **entry = environ; *entry; ++entry) {
        if (inherited(*entry))
            env.emplace_back(*entry);
    }
    env.push_back("HOME=" + base);
    env.push_back("XDG_CONFIG_HOME=" + base + "/config");
    env.push_back("XDG_DATA_HOME=" + base + "/data");
    env.push_back("XDG_CACHE_HOME=" + base + "/cache");
    env.push_back("XDG_STATE_HOME=" + base + "/state");
    env.push_back("XDG_RUNTIME_DIR=" + base + "/runtime");
    env.push_back("QT_QPA_PLATFORM=offscreen");
    env.push_back("NIMBREL_FIRST_FRAME_EXIT=1");
    if (!busAddress.isEmpty())
        env.push_back("DBUS_SESSION_BUS_ADDRESS=" + busAddress);
    std::vector<char *> envp;
    for (QByteArray &e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);

    int out[2];
    if (pipe2(out, O_CLOEXEC) != 0)
        return std::nullopt;
    char program[] = NIMBREL_APP_PATH;
    char *argv[] = {program, nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program, &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        return std::nullopt;
    }

    std::string line;
    const auto deadline = start + std::chrono::seconds(60);
    while (line.find('\n') == std::string::npos) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd fd{out[0], POLLIN, 0};
        if (left.count() <= 0 || (poll(&fd, 1, int(left.count())) < 0 && errno != EINTR))
            break;
        char chunk[64];
        const ssize_t n = read(out[0], chunk, sizeof chunk);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        line.append(chunk, size_t(n));
    }
    close(out[0]);
    int status = 0;
    if (line.find('\n') == std::string::npos)
        kill(pid, SIGKILL);
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (line.find('\n') == std::string::npos || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    const long long frame = std::stoll(line);
    return double(frame - start.time_since_epoch().count()) / 1e6;
}

void coldStart(benchmark::State &state)
{
    for (auto _ : state) {
        const std::optional<double> ms = startOnce();
        if (!ms) {
            state.SkipWithError("the app did not show a frame");
            return;
        }
        state.SetIterationTime(*ms / 1000);
        firstFrames.push_back(*ms);
    }
}

} // namespace

BENCHMARK(coldStart)->Name("app started -> first frame, cold, new user")->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // A session bus of our own, as a desktop has: the app claims its name there.
    QProcess bus;
    bus.start(QStringLiteral("dbus-daemon"), {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
    if (bus.waitForStarted() && bus.waitForReadyRead(5000))
        busAddress = bus.readLine().trimmed();
    else
        std::fprintf(stderr, "no dbus-daemon: the app starts without a session bus\n");

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    bus.kill();
    bus.waitForFinished();

    if (!firstFrames.empty()) {
        std::vector<double> sorted = firstFrames;
        std::sort(sorted.begin(), sorted.end());
        std::printf("app started -> first frame: median %.0f ms, first run %.0f ms, worst %.0f ms (target <= 500 ms)\n",
                    sorted[sorted.size() / 2], firstFrames.front(), sorted.back());
    }
    return 0;
}
