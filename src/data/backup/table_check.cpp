#include "data/backup/table_check.h"

#include "data/engine/ascii_case.h"
#include "data/engine/table_header.h"

namespace corvane::data::backup {
namespace {

using engine::TableHeader;

const std::uint8_t* bytes(const std::string& s) {
    return reinterpret_cast<const std::uint8_t*>(s.data());
}

// Why the stored fields differ from the catalogue's; empty when they match.
std::string structureMismatch(const TableDefinition& table, const TableHeader& header) {
    if (header.fields.size() != table.fields.size())
        return std::to_string(header.fields.size()) + " campos em vez de " +
               std::to_string(table.fields.size());
    for (std::size_t i = 0; i < table.fields.size(); ++i) {
        const engine::FieldSpec& want = table.fields[i];
        const engine::FieldDescriptor& have = header.fields[i];
        const bool same = engine::equalsIgnoreCase(want.name, have.name) &&
                          want.type == have.type && want.length == have.length &&
                          (want.type != 'N' || want.decimals == have.decimals);
        if (!same) return "o campo " + std::to_string(i + 1) + " é " + have.name + " em vez de " +
                          engine::toUpperAscii(want.name);
    }
    return {};
}

}  // namespace

std::optional<TableSummary> checkTable(const TableDefinition& table, const std::string& head,
                                       std::uint64_t size, std::string& problem) {
    std::optional<TableHeader> header;
    if (head.size() >= TableHeader::kFixedSize) header = engine::decodeFixedHeader(bytes(head));
    if (!header) {
        problem = "não é uma tabela dBase";
        return std::nullopt;
    }
    if (header->headerLength > head.size() ||
        !engine::decodeDescriptors(*header, bytes(head) + TableHeader::kFixedSize,
                                   header->headerLength - TableHeader::kFixedSize)) {
        problem = "o cabeçalho da tabela está danificado";
        return std::nullopt;
    }
    if (const std::string mismatch = structureMismatch(table, *header); !mismatch.empty()) {
        problem = "não tem a estrutura da tabela " + table.base + ": " + mismatch;
        return std::nullopt;
    }
    // Shared stations count records from the file size, and a station that
    // stopped between appending a record and rewriting the header leaves a
    // header one record short: more whole records than announced are data
    // the program reads; fewer, or a partial record, are not.
    const std::uint64_t body = size > header->headerLength ? size - header->headerLength : 0;
    const std::uint64_t whole = body / header->recordLength;
    const std::uint64_t rest = body % header->recordLength;
    if (size < header->headerLength || whole < header->recordCount || rest > 1) {
        problem = "o tamanho (" + std::to_string(size) + " bytes) não confere com o cabeçalho (" +
                  std::to_string(header->recordCount) + " registros de " +
                  std::to_string(header->recordLength) + " bytes)";
        return std::nullopt;
    }
    return TableSummary{std::uint32_t(whole)};
}

}  // namespace corvane::data::backup
