// Tables written by the engine read the same through independent readers
// from Debian: python3-dbfread and Perl's XBase.
#include "data/engine/workspace.h"
#include "support/run_command.h"
#include "support/temp_dir.h"
#include "tools/admin_commands.h"

#include <gtest/gtest.h>

#include <sstream>

namespace corvane::admin {
namespace {

using test::runCommand;
using test::shellQuote;

// Each reader prints the records in the listing format of "listar --deletados".
constexpr const char* kPython = R"(
import sys, dbfread
t = dbfread.DBF(sys.argv[1], encoding='cp1252', load=True)
rows = [(r, False) for r in t.records] + [(r, True) for r in t.deleted]
fields = t.fields
def show(f, v):
    if v is None: return ''
    if f.type == 'C': return v.rstrip()
    if f.type == 'N': return ('%.' + str(f.decimal_count) + 'f') % v
    if f.type == 'D': return v.strftime('%Y%m%d')
    if f.type == 'L': return 'T' if v else 'F'
    return str(v)
# dbfread keeps no record numbers; the engine lists in record order, and this
# table marks its deleted records in the NOTA field as "#<n>".
out = {}
for r, deleted in rows:
    n = int(r['NOTA'].split('#')[1])
    out[n] = str(n) + ('*' if deleted else '') + ''.join('\t' + show(f, r[f.name]) for f in fields)
for n in sorted(out): sys.stdout.buffer.write((out[n] + '\n').encode('utf-8'))
)";

// Unlike the Python script, this one takes each record's number from its position: the loop runs
// from record 0 to last_record and prints n + 1, with a star when get_record reports the record
// deleted. Character values lose trailing spaces and are decoded from cp1252, numbers get the
// field's decimal count, logicals become T or F, and undefined values print as empty.
constexpr const char* kPerl = R"(
use XBase; use Encode;
my $t = XBase->new($ARGV[0]) or die XBase->errstr;
my @names = $t->field_names; my @types = $t->field_types; my @decimals = $t->field_decimals;
binmode STDOUT, ':utf8';
for my $n (0 .. $t->last_record) {
  my ($deleted, @values) = $t->get_record($n);
  my $line = ($n + 1) . ($deleted ? '*' : '');
  for my $i (0 .. $#values) {
    my $v = $values[$i]; my $type = $types[$i];
    if (!defined $v) { $v = '' }
    elsif ($type eq 'N') { $v = sprintf('%.' . $decimals[$i] . 'f', $v) }
    elsif ($type eq 'L') { $v = $v ? 'T' : 'F' }
    elsif ($type eq 'C') { $v =~ s/ +$//; $v = decode('cp1252', $v) }
    $line .= "\t$v";
  }
  print "$line\n";
}
)";

TEST(IndependentReaders, ReadEveryValueTheEngineWrote) {
    // The test is skipped, not failed, when either reader cannot be loaded.
    if (runCommand("/usr/bin/python3 -c 'import dbfread' 2>/dev/null").exitCode != 0 ||
        runCommand("perl -MXBase -e 1 2>/dev/null").exitCode != 0)
        GTEST_SKIP() << "python3-dbfread or libdbd-xbase-perl missing";
    test::TempDir dir;
    const std::string table = dir.file("ORC00.DBF");
    using engine::Date;
    // The six fields cover every type the readers' show rules handle: C, N with and without
    // decimals, D and L.
    ASSERT_TRUE(engine::createTable(table, {{"CODIGO", 'C', 10, 0},
                                            {"NOTA", 'C', 300, 0},
                                            {"TOTAL", 'N', 14, 2},
                                            {"QTD", 'N', 5, 0},
                                            {"DATA", 'D', 8, 0},
                                            {"PAGO", 'L', 1, 0}}));
    // The rows bring cp1252 characters outside ASCII, negative numbers, an empty date, a total
    // with more decimals than TOTAL keeps, a note of 288 characters once numbered, and a row left
    // all empty; the second row is deleted.
    struct Row {
        const char* code;
        std::string note;
        double total, quantity;
        Date date;
        bool paid, deleted;
    } rows[] = {
        {"0000000001", "Orçamento à vista", 1234.5, 3, Date::fromYmd(2008, 3, 17), true, false},
        {"0000000002", "Ação € “citação”", -0.5, -12, Date(), false, true},
        {"0000000003", std::string(280, 'x') + " fim", 4.995, 0, Date::fromYmd(1999, 12, 31),
         false, false},
        {"", "", 0, 0, Date(), false, false},
    };
    {
        engine::Workspace ws;
        ASSERT_TRUE(ws.use(table));
        engine::WorkArea& a = *ws.current();
        int n = 0;
        for (const Row& r : rows) {
            ASSERT_TRUE(a.append());
            ++n;
            a.putText("CODIGO", r.code);
            // The " #n" suffix gives the Python reader, which has no record numbers, a number to
            // sort on; the fourth row's empty note becomes " #4", whose text after '#' is 4.
            a.putText("NOTA", r.note + " #" + std::to_string(n));
            a.put("TOTAL", r.total);
            a.put("QTD", r.quantity);
            a.put("DATA", r.date);
            a.put("PAGO", r.paid);
            // The delete comes after the values are put, so both readers must still show the
            // deleted record's values, marked with a star.
            if (r.deleted) a.deleteRecord();
        }
    }
    std::ostringstream ours, err;
    // The engine's own listing, deleted records included, is the text each reader's output must
    // equal byte for byte.
    ASSERT_EQ(run({"listar", table, "--deletados"}, ours, err), kSuccess) << err.str();

    const auto python = runCommand("/usr/bin/python3 -c " + shellQuote(kPython) + " " +
                                   shellQuote(table));
    ASSERT_EQ(python.exitCode, 0);
    EXPECT_EQ(python.out, ours.str());
    const auto perl = runCommand("perl -e " + shellQuote(kPerl) + " " + shellQuote(table));
    ASSERT_EQ(perl.exitCode, 0);
    EXPECT_EQ(perl.out, ours.str());
}

}  // namespace
}  // namespace corvane::admin
