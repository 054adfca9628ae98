// Table throughput on a table shaped like the client register (66 fields,
// 100,000 records): append + commit, and a sequential walk reading fields,
// shared and exclusive.
//
//   cmake -S . -B build-bench -DCORVANE_BUILD_BENCH=ON -DCMAKE_BUILD_TYPE=Release
//   cmake --build build-bench --target engine_bench && build-bench/bench/engine_bench
#include "data/engine/workspace.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

using namespace corvane::engine;

std::vector<FieldSpec> clientFields() {
    std::vector<FieldSpec> f = {
        {"CLI_Codigo", 'C', 6, 0}, {"CLI_Nome", 'C', 50, 0},   {"CLI_Fanta", 'C', 50, 0},
        {"CLI_Ender", 'C', 40, 0}, {"CLI_Numero", 'C', 10, 0}, {"CLI_DCad", 'D', 8, 0},
        {"CLI_UF", 'C', 2, 0},     {"CLI_CEP", 'C', 10, 0},    {"CLI_Fone1", 'C', 15, 0},
        {"CLI_Fone2", 'C', 15, 0}, {"CLI_Fone3", 'C', 15, 0},  {"CLI_CNPJ", 'C', 18, 0},
        {"CLI_Insc", 'C', 20, 0},  {"CLI_Contat", 'C', 20, 0}, {"CLI_FAX", 'C', 15, 0},
        {"CLI_CobEnd", 'C', 35, 0}, {"CLI_CobCEP", 'C', 10, 0}, {"CLI_CobCid", 'C', 25, 0},
        {"CLI_CobUF", 'C', 2, 0},  {"CLI_Comple", 'C', 25, 0}, {"CLI_Bairro", 'C', 25, 0},
        {"CLI_Email", 'C', 50, 0}, {"CLI_Celula", 'C', 15, 0}, {"CLI_CobBai", 'C', 25, 0},
        {"CLI_CobCom", 'C', 25, 0}, {"CLI_OBS", 'C', 180, 0},  {"CLI_Pai", 'C', 50, 0},
        {"CLI_Mae", 'C', 50, 0},   {"CLI_PFone", 'C', 15, 0},  {"CLI_MFone", 'C', 15, 0},
        {"CLI_PEnd", 'C', 40, 0},  {"CLI_MEnd", 'C', 40, 0},   {"CLI_PBai", 'C', 25, 0},
        {"CLI_MBai", 'C', 25, 0},  {"CLI_PCid", 'C', 25, 0},   {"CLI_MCid", 'C', 25, 0},
        {"CLI_PUF", 'C', 2, 0},    {"CLI_MUF", 'C', 2, 0},     {"CLI_EMP", 'C', 30, 0},
        {"CLI_Cargo", 'C', 30, 0}, {"CLI_ETel", 'C', 15, 0},   {"CLI_EEnd", 'C', 40, 0},
        {"CLI_EBai", 'C', 25, 0},  {"CLI_ECid", 'C', 25, 0},   {"CLI_EUF", 'C', 2, 0},
        {"CLI_ERes", 'C', 50, 0},  {"CLI_Ref1", 'C', 50, 0},   {"CLI_Ref2", 'C', 50, 0},
        {"CLI_Ref3", 'C', 50, 0},  {"CLI_RTel1", 'C', 15, 0},  {"CLI_RTel2", 'C', 15, 0},
        {"CLI_RTel3", 'C', 15, 0}, {"CLI_SPC", 'C', 15, 0},    {"CLI_SPCD", 'D', 8, 0},
        {"CLI_Sera", 'C', 15, 0},  {"CLI_SeraD", 'D', 8, 0},   {"CLI_Conju", 'C', 50, 0},
        {"CLI_ERG", 'D', 8, 0},    {"CLI_DNasc", 'D', 8, 0},   {"CLI_Limite", 'N', 14, 2},
        {"CLI_TLimi", 'C', 1, 0},  {"CLI_Cid", 'C', 25, 0},    {"CLI_CobNro", 'C', 10, 0},
        {"CLI_CobM", 'L', 1, 0},   {"CLI_Renda", 'N', 14, 2},  {"CLI_CodGRU", 'C', 4, 0},
    };
    return f;
}

constexpr std::uint32_t kRecords = 100000;

std::string folder() {
    static const std::string path = [] {
        std::string p = (std::filesystem::temp_directory_path() / "corvane-bench").string();
        std::filesystem::create_directories(p);
        return p;
    }();
    return path;
}

void writeClient(WorkArea& a, std::uint32_t n) {
    char code[8];
    std::snprintf(code, sizeof code, "%06u", n);
    a.put("CLI_Codigo", std::string(code));
    a.putText("CLI_Nome", "Cliente número " + std::to_string(n));
    a.putText("CLI_Cid", "São Paulo");
    a.put("CLI_DNasc", Date::fromYmd(1970 + int(n % 40), 1 + int(n % 12), 1 + int(n % 28)));
    a.put("CLI_Limite", double(n % 10000) * 1.25);
}

// A table of kRecords clients, built once per run.
const std::string& filledTable() {
    static const std::string path = [] {
        const std::string p = folder() + "/CLI00.DBF";
        createTable(p, clientFields());
        Workspace ws;
        OpenOptions exclusive;
        exclusive.shared = false;
        ws.use(p, exclusive);
        for (std::uint32_t n = 1; n <= kRecords; ++n) {
            ws.current()->append();
            writeClient(*ws.current(), n);
        }
        return p;
    }();
    return path;
}

void appendCommit(benchmark::State& state) {
    const std::string path = folder() + "/APPEND.DBF";
    std::filesystem::copy_file(filledTable(), path,
                               std::filesystem::copy_options::overwrite_existing);
    Workspace ws;
    OpenOptions options;
    options.shared = state.range(0) == 1;
    ws.use(path, options);
    WorkArea& a = *ws.current();
    std::uint32_t n = kRecords;
    for (auto _ : state) {
        a.append();
        writeClient(a, ++n);
        a.commit();
        a.unlock();
    }
    state.SetItemsProcessed(state.iterations());
    state.SetLabel(options.shared ? "shared" : "exclusive");
}
BENCHMARK(appendCommit)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

void skipAndRead(benchmark::State& state) {
    Workspace ws;
    OpenOptions options;
    options.shared = state.range(0) == 1;
    ws.use(filledTable(), options);
    WorkArea& a = *ws.current();
    for (auto _ : state) {
        double sum = 0;
        std::size_t names = 0;
        for (a.goTop(); !a.eof(); a.skip()) {
            names += std::get<std::string>(a.get("CLI_Nome")).size();
            sum += a.number("CLI_Limite");
            benchmark::DoNotOptimize(a.date("CLI_DNasc"));
        }
        benchmark::DoNotOptimize(sum);
        benchmark::DoNotOptimize(names);
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
    state.SetBytesProcessed(state.iterations() * std::int64_t(std::filesystem::file_size(filledTable())));
    state.SetLabel(options.shared ? "shared" : "exclusive");
}
BENCHMARK(skipAndRead)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace
