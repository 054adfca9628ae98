# Installs the Debian packages named in the arguments that are not installed
# yet (sourced by the other scripts).
install_missing() {
    local missing=()
    local package
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
            missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Instalando pacotes: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# The screens' fonts (Arial and Courier New) come from fonts-liberation2; the
# menus and the status bar take the desktop's sans-serif, which a minimal
# system lacks (fontconfig then gives a monospace one): fonts-dejavu-core. A
# quote is e-mailed and sent by WhatsApp through xdg-utils. The quote
# dashboard's charts: qt6-charts-dev, whose CMake files also need Qt's OpenGL
# ones, which it does not bring along.
BUILD_PACKAGES=(g++ cmake ninja-build pkg-config qt6-base-dev libgl-dev zlib1g-dev libx11-dev
                fonts-liberation2 fonts-dejavu-core qt6-translations-l10n libcups2-dev libzip-dev
                libhpdf-dev xdg-utils qt6-charts-dev libqt6opengl6-dev)
TEST_PACKAGES=(libgtest-dev libdbd-xbase-perl python3-dbfread poppler-utils cups-daemon cups-client unzip
               desktop-file-utils groff-base)
# Making the Debian package: dpkg-shlibdeps finds the libraries' packages.
PACKAGE_PACKAGES=(dpkg-dev file)
# The benchmarks only (bench/, not built by CI): SQLite is the engine's yardstick.
BENCH_PACKAGES=(libsqlite3-dev)
