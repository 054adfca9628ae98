/*
 * Builds each benchmark client from its number alone. A generator seeded from n draws names,
 * addresses, phones and amounts into a map keyed by upper-case field name. The catalogue's client
 * table then lays these values out in its own field order, leaving empty text where nothing was
 * drawn. The draws always come in the same order, so the same n gives the same row; adding,
 * removing or reordering a draw changes every later value of that client.
 */
#include "client_rows.h"

#include <cstdio>
#include <map>

namespace corvane::bench {
namespace {

const char* const kFirst[] = {"ANA", "ANTONIO", "BEATRIZ", "BRUNO", "CARLOS", "CLAUDIA",
                              "DANIEL", "EDUARDO", "FABIANA", "FERNANDO", "GABRIEL", "HELENA",
                              "IGOR", "JOAO", "JULIANA", "LUCAS", "MARCOS", "MARIA", "PAULO",
                              "PEDRO", "RAFAEL", "RENATA", "SANDRA", "TIAGO", "VANESSA"};
const char* const kLast[] = {"ALMEIDA", "ALVES", "ARAUJO", "BARBOSA", "CARDOSO", "CARVALHO",
                             "CASTRO", "COSTA", "DIAS", "FERREIRA", "GOMES", "LIMA", "MARTINS",
                             "MELO", "MOREIRA", "NASCIMENTO", "OLIVEIRA", "PEREIRA", "RIBEIRO",
                             "ROCHA", "SANTOS", "SILVA", "SOUZA", "TEIXEIRA"};
const char* const kCity[] = {"SAO PAULO", "CAMPINAS", "SANTOS", "RIBEIRAO PRETO", "SOROCABA",
                             "JUNDIAI", "PIRACICABA", "BAURU"};
const char* const kStreet[] = {"RUA DAS FLORES", "AV. BRASIL", "RUA XV DE NOVEMBRO",
                               "RUA SETE DE SETEMBRO", "AV. PAULISTA", "RUA DO COMERCIO"};

// A small deterministic generator per client, so that any client can be made
// on its own.
struct Draw {
    // Seeded per client in clientRow; each next() call advances it.
    std::uint64_t state;
    std::uint32_t next() {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        // The shift by 33 keeps the top 31 bits of the 64-bit state.
        return std::uint32_t(state >> 33);
    }
    template <typename T, std::size_t N>
    const char* pick(const T (&list)[N]) {
        // N comes from the array's size, so growing a list changes which entry every later draw
        // picks.
        return list[next() % N];
    }
    std::string digits(int count) {
        std::string out;
        // One draw per digit, so digits(4) advances the state four times.
        for (int i = 0; i < count; ++i) out += char('0' + next() % 10);
        return out;
    }
};

// Holds at most 63 characters, because snprintf cuts longer text to fit the buffer; arguments the
// format does not use are ignored.
std::string formatted(const char* format, unsigned a, unsigned b = 0, unsigned c = 0) {
    char text[64];
    std::snprintf(text, sizeof text, format, a, b, c);
    return text;
}

}  // namespace

const data::TableDefinition& clientTable() { return *data::tableByBase("CLI00"); }

ClientRow clientRow(std::uint32_t n) {
    // The first three draws are discarded before any field is drawn.
    Draw d{std::uint64_t(n) * 0x9E3779B97F4A7C15ULL + 12345};
    for (int i = 0; i < 3; ++i) d.next();
    std::map<std::string, std::string> v;
    // Codes have six digits; the millionth client wraps round to 000000.
    v["CLI_CODIGO"] = formatted("%06u", n % 1000000);
    const std::string first = d.pick(kFirst);
    const std::string name = first + " " + d.pick(kLast) + " " + d.pick(kLast) + " " + d.digits(4);
    v["CLI_NOME"] = name;
    v["CLI_FANTA"] = first + " " + d.pick(kLast) + " LTDA";
    v["CLI_ENDER"] = d.pick(kStreet);
    v["CLI_NUMERO"] = std::to_string(1 + d.next() % 3000);
    // Gives years 2000 to 2007, and days up to 28 so every month has them.
    v["CLI_DCAD"] = formatted("%04u%02u%02u", 2000 + d.next() % 8, 1 + d.next() % 12, 1 + d.next() % 28);
    v["CLI_UF"] = "SP";
    v["CLI_CEP"] = d.digits(5) + "-" + d.digits(3);
    v["CLI_FONE1"] = "(11) " + d.digits(4) + "-" + d.digits(4);
    if (d.next() % 3 == 0) v["CLI_FONE2"] = "(11) " + d.digits(4) + "-" + d.digits(4);
    if (d.next() % 7 == 0) v["CLI_FONE3"] = "(19) " + d.digits(4) + "-" + d.digits(4);
    v["CLI_CNPJ"] = d.digits(2) + "." + d.digits(3) + "." + d.digits(3) + "/0001-" + d.digits(2);
    v["CLI_INSC"] = d.digits(3) + "." + d.digits(3) + "." + d.digits(3) + "." + d.digits(3);
    v["CLI_CONTAT"] = d.pick(kFirst);
    if (d.next() % 4 == 0) v["CLI_FAX"] = "(11) " + d.digits(4) + "-" + d.digits(4);
    v["CLI_BAIRRO"] = "CENTRO";
    v["CLI_EMAIL"] = "cliente" + std::to_string(n) + "@exemplo.com.br";
    v["CLI_CELULA"] = "(11) 9" + d.digits(4) + "-" + d.digits(4);
    // Reads the year of CLI_DCAD, so this line must stay after that field is set.
    v["CLI_OBS"] = "CLIENTE DESDE " + v["CLI_DCAD"].substr(0, 4);
    v["CLI_DNASC"] = formatted("%04u%02u%02u", 1940 + d.next() % 60, 1 + d.next() % 12, 1 + d.next() % 28);
    v["CLI_LIMITE"] = formatted("%u.%02u", d.next() % 50000, d.next() % 100);
    v["CLI_TLIMI"] = "N";
    v["CLI_CID"] = d.pick(kCity);
    v["CLI_COBM"] = "F";
    v["CLI_RENDA"] = formatted("%u.00", 1000 + d.next() % 20000);
    v["CLI_CODGRU"] = formatted("%04u", 1 + d.next() % 40);

    ClientRow row;
    // Field names are upper-cased before lookup because the map keys are upper-case; fields with
    // no entry get empty text.
    for (const engine::FieldSpec& field : clientTable().fields) {
        std::string upper = field.name;
        for (char& c : upper) c = char(std::toupper(static_cast<unsigned char>(c)));
        const auto it = v.find(upper);
        row.push_back(it == v.end() ? std::string() : it->second);
    }
    return row;
}

}  // namespace corvane::bench
