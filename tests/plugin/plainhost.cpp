// A host with no Qt at all, as many of the suite's hosts are: it loads the plug-in with
// dlopen, calls entry points and returns from main, leaving the rest to the process's
// exit. tst_plugin runs it in a child process and checks how the process ended.
//
// usage: r01_plainhost LIBRARY STEPS [PARAMETER-TEXT]
// STEPS is a comma-separated list, run in order:
//   sync      DBSyncXE with PARAMETER-TEXT
//   company   SetEmpresa(1)
//   exit      LibExit
//   dlclose   unload the library
//   report    the report entry point, not modal (the dialog stays open)
//   no-report the report entry point (not modal), which must refuse: prints
//             "report refused: " and R01LastError(), and goes on; ends with 4 if it
//             opened the report instead
// An entry point's failure prints its status and R01LastError() and ends with 3.

#include <dlfcn.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

using DBSyncXEFn = int (*)(int32_t, int32_t, const char *);
using SetEmpresaFn = int (*)(double);
using LibExitFn = int (*)();
using ReportFn = int (*)(int32_t, int32_t);
using LastErrorFn = const char *(*)();

template<typename Fn>
Fn entry(void *library, const char *name)
{
    return reinterpret_cast<Fn>(dlsym(library, name));
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s LIBRARY STEPS [PARAMETER-TEXT]\n", argv[0]);
        return 2;
    }
    void *library = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        std::fprintf(stderr, "dlopen: %s\n", dlerror());
        return 2;
    }
    const auto dbSyncXE = entry<DBSyncXEFn>(library, "DBSyncXE");
    const auto setEmpresa = entry<SetEmpresaFn>(library, "SetEmpresa");
    const auto libExit = entry<LibExitFn>(library, "LibExit");
    const auto lastError = entry<LastErrorFn>(library, "R01LastError");
    const auto report = entry<ReportFn>(library, "Ex_F_RMonitoramentoDiarioRastreabilidadeV6");
    if (!dbSyncXE || !setEmpresa || !libExit || !lastError || !report) {
        std::fprintf(stderr, "missing entry point\n");
        return 2;
    }
    const std::string steps = argv[2];
    const char *parameters = argc > 3 ? argv[3] : "";
    size_t start = 0;
    while (start <= steps.size()) {
        const size_t comma = steps.find(',', start);
        const std::string step = steps.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        start = comma == std::string::npos ? steps.size() + 1 : comma + 1;
        int status = 0;
        if (step == "sync") {
            status = dbSyncXE(0, 0, parameters);
        } else if (step == "company") {
            status = setEmpresa(1);
        } else if (step == "report") {
            status = report(0, 0);
        } else if (step == "no-report") {
            if (report(0, 0) == 0) {
                std::fprintf(stderr, "the report opened\n");
                return 4;
            }
            std::printf("report refused: %s\n", lastError());
            continue;
        } else if (step == "exit") {
            status = libExit();
        } else if (step == "dlclose") {
            if (dlclose(library) != 0) {
                std::fprintf(stderr, "dlclose: %s\n", dlerror());
                return 2;
            }
            library = nullptr;
            continue;
        } else if (!step.empty()) {
            std::fprintf(stderr, "unknown step %s\n", step.c_str());
            return 2;
        }
        if (status != 0) {
            std::fprintf(stderr, "%s: status %d: %s\n", step.c_str(), status, lastError());
            return 3;
        }
    }
    std::printf("done\n");
    return 0;
}
