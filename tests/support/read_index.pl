#!/usr/bin/perl
# Walks every tag of a compound index file with Perl's XBase modules
# (Debian's libdbd-xbase-perl), a reader written apart from our engine, so
# the tests can hold our index files against it.
#
#   read_index.pl TABLE.DBF [INDEX.CDX]
#
# The index defaults to the .cdx beside the table, in any letter case. For
# each tag, by name, it prints
#
#   tag NAME
#   order R1 R2 ...
#
# with the record numbers (from 1) in the tag's order. XBase walks the tree
# as stored and ignores the descending flag (offset 502 of the tag header),
# so a descending tag's list is reversed here. A record number outside the
# table is printed as "warning: ..." and makes the exit status 1, as does a
# file that cannot be read (reason on standard error); 2 is bad usage.
use strict;
use warnings;
use File::Basename qw(dirname basename);
use XBase::Index;

sub fail {
    print STDERR "read_index: @_\n";
    exit 1;
}

@ARGV == 1 || @ARGV == 2 or do {
    print STDERR "usage: read_index.pl TABLE.DBF [INDEX.CDX]\n";
    exit 2;
};
my ($table, $index) = @ARGV;

# The table's record count, from its header: bytes 4-7, little-endian.
open(my $dbf, '<:raw', $table) or fail("cannot read $table: $!");
read($dbf, my $header, 8) == 8 or fail("cannot read $table: header too short");
close $dbf;
my $records = unpack('x4 V', $header);

if (!defined $index) {
    my $stem = basename($table);
    $stem =~ s/\.[^.]*$//;
    my $folder = dirname($table);
    opendir(my $dir, $folder) or fail("cannot read $folder: $!");
    ($index) = map { "$folder/$_" } grep { lc($_) eq lc("$stem.cdx") } readdir($dir);
    closedir $dir;
    defined $index or fail("no index file beside $table");
}

# Opened without a tag, the file gives its list of tags. Every key is read
# as characters: only the record numbers are wanted, not the key values.
my $directory = XBase::cdx->new($index, type => 'char')
    or fail("cannot read $index: " . (XBase::Index->errstr // 'unknown error'));
# XBase lists one nameless tag for a file that has none.
my @tags = sort grep { defined && length } $directory->tags;
my $warnings = 0;
for my $name (@tags) {
    my $tag = XBase::cdx->new($index, type => 'char', tag => $name)
        or fail("cannot read tag $name of $index: " . (XBase::Index->errstr // 'unknown error'));
    my @order;
    $tag->prepare_select;
    while (my ($key, $record) = $tag->fetch) {
        push @order, $record;
    }
    @order = reverse @order if $tag->{'sort_order'};
    print "tag $name\n";
    print join(' ', 'order', @order), "\n";
    for my $record (@order) {
        next if $record >= 1 && $record <= $records;
        print "warning: tag $name: record $record outside the table of $records record(s)\n";
        ++$warnings;
    }
}
exit($warnings ? 1 : 0);
