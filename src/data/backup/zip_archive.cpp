/*
 * Wraps libzip for the backup's archives: writeArchive builds a new archive from files on disk,
 * and ArchiveReader lists an existing archive's entries and streams one entry's bytes out. When
 * writing, each file reaches libzip through a FileSource that reads it with POSIX calls, and
 * writeArchive turns its byte counts into a fraction of the whole. libzip reads the sources only
 * while zip_close writes the archive, so progress calls and file read errors arrive there.
 * describe turns failures into Portuguese reasons.
 */
#include "data/backup/zip_archive.h"

#include <zip.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>

namespace corvane::data::backup {
namespace {

namespace fs = std::filesystem;

// libzip's reasons in the program's language, with libzip's own text kept
// for the cases it does not name.
std::string describe(zip_error_t* error) {
    // For codes that carry a system error, zip_error_strerror's text includes the operating
    // system's message, so the read and write cases show the underlying cause.
    const char* detail = zip_error_strerror(error);
    switch (zip_error_code_zip(error)) {
        case ZIP_ER_CRC: return "erro de CRC (o conteúdo não confere com o anotado)";
        case ZIP_ER_NOZIP: return "não é um arquivo ZIP, ou está incompleto";
        case ZIP_ER_INCONS: return "arquivo ZIP inconsistente (incompleto ou danificado)";
        case ZIP_ER_EOF: return "o arquivo ZIP termina antes do fim";
        case ZIP_ER_ZLIB:
        case ZIP_ER_COMPRESSED_DATA: return "os dados comprimidos estão danificados";
        case ZIP_ER_NOENT: return std::string("arquivo não encontrado (") + detail + ")";
        case ZIP_ER_READ: return std::string("erro de leitura (") + detail + ")";
        case ZIP_ER_WRITE:
        case ZIP_ER_CLOSE:
        case ZIP_ER_TMPOPEN:
        case ZIP_ER_RENAME: return std::string("erro de gravação (") + detail + ")";
        default: return std::string("erro do ZIP (") + detail + ")";
    }
}

// zip_open reports failure only as a bare code, so the code is wrapped in a zip_error_t to reuse
// describe and is released again afterwards.
std::string describeCode(int code) {
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    std::string text = describe(&error);
    zip_error_fini(&error);
    return text;
}

// A member's file as libzip reads it while it compresses. libzip's own
// progress counts compressed bytes against the plain size, so it stands
// still while a file that compresses well (every table) goes through; this
// source reports the plain bytes it hands over instead, which is the work
// done.
class FileSource {
public:
    FileSource(std::string path, std::function<void(std::uint64_t bytes)> read)
        : path_(std::move(path)), read_(std::move(read)) {
        zip_error_init(&error_);
    }
    ~FileSource() {
        if (fd_ >= 0) ::close(fd_);
        zip_error_fini(&error_);
    }

    static zip_int64_t call(void* state, void* data, zip_uint64_t length, zip_source_cmd_t command) {
        return static_cast<FileSource*>(state)->run(data, length, command);
    }

private:
    // Records the libzip code with the current errno for ZIP_SOURCE_ERROR to hand back; -1 tells
    // libzip the command failed.
    zip_int64_t fail(int zipCode) {
        zip_error_set(&error_, zipCode, errno);
        return -1;
    }

    zip_int64_t run(void* data, zip_uint64_t length, zip_source_cmd_t command) {
        switch (command) {
            case ZIP_SOURCE_OPEN:
                fd_ = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
                // Resets the count, so a source that is opened again reports from zero instead of
                // adding to the last pass.
                done_ = 0;
                return fd_ < 0 ? fail(ZIP_ER_OPEN) : 0;
            case ZIP_SOURCE_READ: {
                // A return of 0 marks the end of the file; the callback gets the running total
                // after every read, that last one included.
                const ssize_t n = ::read(fd_, data, length);
                if (n < 0) return fail(ZIP_ER_READ);
                done_ += std::uint64_t(n);
                read_(done_);
                return n;
            }
            case ZIP_SOURCE_CLOSE:
                ::close(fd_);
                fd_ = -1;
                return 0;
            case ZIP_SOURCE_STAT: {
                struct stat st {};
                if (::stat(path_.c_str(), &st) != 0) return fail(ZIP_ER_READ);
                auto* out = static_cast<zip_stat_t*>(data);
                zip_stat_init(out);
                out->size = zip_uint64_t(st.st_size);
                out->mtime = st.st_mtime;
                out->valid |= ZIP_STAT_SIZE | ZIP_STAT_MTIME;
                return sizeof(zip_stat_t);
            }
            case ZIP_SOURCE_ERROR: return zip_error_to_data(&error_, data, length);
            // libzip owns the source once zip_source_function succeeds and sends this command when
            // it lets the source go, so the object must live on the heap and is not touched after
            // this.
            case ZIP_SOURCE_FREE: delete this; return 0;
            case ZIP_SOURCE_SUPPORTS:
                return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ,
                                                      ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                                      ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
            default: return fail(ZIP_ER_OPNOTSUPP);
        }
    }

    std::string path_;
    std::function<void(std::uint64_t bytes)> read_;
    zip_error_t error_;
    int fd_ = -1;
    std::uint64_t done_ = 0;
};

}  // namespace

std::optional<std::string> writeArchive(const std::string& archive,
                                        const std::vector<ArchiveSource>& sources,
                                        const Fraction& done) {
    int code = 0;
    // libzip writes a new archive to a temporary file beside this one and
    // renames it at the close, and removes it when the close fails.
    zip_t* z = zip_open(archive.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!z) return describeCode(code);
    const auto fail = [z](const std::string& member) {
        std::string reason = describe(zip_get_error(z));
        if (!member.empty()) reason = member + ": " + reason;
        zip_discard(z);
        return reason;
    };
    // Each member has an equal share of the work, the share of one done
    // when its file has been read.
    const double share = 1.0 / double(std::max<std::size_t>(sources.size(), 1));
    for (std::size_t i = 0; i < sources.size(); ++i) {
        const ArchiveSource& source = sources[i];
        std::error_code ec;
        // Taking at least 1 avoids a division by zero for an empty file. On error, file_size with
        // an error_code answers the largest value, so that member's progress stays near its start
        // while the source's own stat or open reports the failure.
        const double size = double(std::max<std::uintmax_t>(fs::file_size(source.file, ec), 1));
        // done is captured by reference, which holds because the callbacks run inside zip_close
        // before this function returns.
        auto* file = new FileSource(source.file, [&done, i, share, size](std::uint64_t bytes) {
            // For the third of four sources with 500 of its 1000 bytes read, this gives (2 + 0.5)
            // × 0.25 = 0.625; the min keeps a file that grew from going past its share.
            if (done) done((double(i) + std::min(double(bytes) / size, 1.0)) * share);
        });
        zip_source_t* data = zip_source_function(z, FileSource::call, file);
        // On failure libzip has not taken the source, so it is freed here.
        if (!data) {
            delete file;
            return fail(source.member);
        }
        const zip_int64_t index = zip_file_add(z, source.member.c_str(), data, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            zip_source_free(data);
            return fail(source.member);
        }
        // Stores Unix mode bits in the upper 16 bits of the external attributes, marking a regular
        // file that anyone can read and only its owner can write.
        if (zip_set_file_compression(z, zip_uint64_t(index), ZIP_CM_DEFLATE, 9) < 0 ||
            zip_file_set_external_attributes(z, zip_uint64_t(index), 0, ZIP_OPSYS_UNIX,
                                             zip_uint32_t(S_IFREG | 0644) << 16) < 0)
            return fail(source.member);
    }
    // When zip_close fails, libzip leaves the archive open, so fail can still read its error and
    // discard it; no member name applies here.
    if (zip_close(z) < 0) return fail({});
    return std::nullopt;
}

std::unique_ptr<ArchiveReader> ArchiveReader::open(const std::string& archive,
                                                   std::string& problem) {
    int code = 0;
    zip_t* z = zip_open(archive.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!z) {
        problem = describeCode(code);
        return nullptr;
    }
    // From here on the reader owns the handle, so each early return discards it through the
    // destructor.
    std::unique_ptr<ArchiveReader> reader(new ArchiveReader(z));
    const zip_int64_t count = zip_get_num_entries(z, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        const char* name = zip_get_name(z, zip_uint64_t(i), ZIP_FL_ENC_RAW);
        if (!name || zip_stat_index(z, zip_uint64_t(i), ZIP_FL_ENC_RAW, &st) < 0) {
            problem = describe(zip_get_error(z));
            return nullptr;
        }
        Entry e;
        e.name = name;
        e.size = (st.valid & ZIP_STAT_SIZE) ? st.size : 0;
        e.encrypted = (st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE;
        e.readable = (st.valid & ZIP_STAT_COMP_METHOD) &&
                     zip_compression_method_supported(zip_int32_t(st.comp_method), 0);
        zip_uint8_t system = 0;
        zip_uint32_t attributes = 0;
        if (zip_file_get_external_attributes(z, zip_uint64_t(i), 0, &system, &attributes) == 0) {
            const mode_t mode = mode_t(attributes >> 16);
            if (system == ZIP_OPSYS_UNIX) e.link = S_ISLNK(mode) || S_ISDIR(mode);
            if (system == ZIP_OPSYS_DOS) e.link = (attributes & 0x10) != 0;  // folder bit
        }
        // A name that ends in a slash or backslash is flagged as a folder whatever its attributes
        // say.
        if (!e.name.empty() && (e.name.back() == '/' || e.name.back() == '\\')) e.link = true;
        reader->entries_.push_back(std::move(e));
    }
    return reader;
}

ArchiveReader::~ArchiveReader() { zip_discard(archive_); }

std::optional<std::string> ArchiveReader::read(
    std::size_t entry, const std::function<bool(const char*, std::size_t)>& sink,
    const std::function<void(std::uint64_t bytes)>& done) {
    // Opening by index reads the entry decompressed; libzip checks the CRC as the data runs out
    // and reports a mismatch through a negative zip_fread.
    zip_file_t* file = zip_fopen_index(archive_, entry, 0);
    if (!file) return describe(zip_get_error(archive_));
    std::vector<char> buffer(1 << 16);
    std::uint64_t total = 0;
    zip_int64_t n = 0;
    std::optional<std::string> problem;
    while ((n = zip_fread(file, buffer.data(), buffer.size())) > 0) {
        total += zip_uint64_t(n);
        // A refusing sink stops the loop with its own reason, and the size check is then skipped.
        if (!sink(buffer.data(), std::size_t(n))) {
            problem = "leitura interrompida";
            break;
        }
        if (done) done(total);
    }
    if (!problem && n < 0) problem = describe(zip_file_get_error(file));
    zip_fclose(file);
    // For example, an entry recorded as 1000 bytes that yields 900 without error is reported as a
    // size mismatch.
    if (!problem && total != entries_[entry].size)
        problem = "o tamanho lido (" + std::to_string(total) + " bytes) não confere com o anotado (" +
                  std::to_string(entries_[entry].size) + " bytes)";
    return problem;
}

}  // namespace corvane::data::backup
