#!/bin/sh
# The layers of src/, lowest first: each folder may include only its own
# headers and those of the folders below it. Run by the build (target
# corvane_layers) so that an include running back up fails it.
#
#   data/engine → data → station → business → ui → screens → app
#
# The screens are access/, registers/, quotes/ and reports/; they may include
# one another. The running program's own station (station/this_station.h) is
# for the screens and the start-up only: the business layer is handed one.
# tools/ (corvane-dados) stands beside the program on data/ and the
# configuration file.
set -u
src=${1:-$(dirname "$0")/../src}
cd "$src" || exit 2

allowed() {
    case $1 in
        data/engine/*) echo "data/engine" ;;
        data/*) echo "data" ;;
        station/*) echo "data station" ;;
        business/*) echo "data station business" ;;
        ui/*) echo "data station business ui" ;;
        access/* | registers/* | quotes/* | reports/*)
            echo "data station business ui access registers quotes reports" ;;
        app/*) echo "data station business ui access registers quotes reports app" ;;
        tools/*) echo "data station/config tools" ;;
        *) echo "" ;;
    esac
}

status=0
for file in $(find . -name '*.h' -o -name '*.cpp' | sed 's|^\./||' | sort); do
    layers=$(allowed "$file")
    grep -n '^#include "' "$file" | while IFS= read -r line; do
        header=$(printf '%s\n' "$line" | sed 's/^[0-9]*:#include "\([^"]*\)".*/\1/')
        case $header in */*) ;; *) continue ;; esac  # generated or local
        ok=no
        for layer in $layers; do
            case $header in "$layer"/*) ok=yes ;; esac
        done
        case $file in
            station/this_station.*) ;;
            business/* | station/* | data/*) [ "$header" = station/this_station.h ] && ok=no ;;
        esac
        if [ $ok = no ]; then
            echo "$file:${line%%:*}: includes $header from a layer above it" >&2
            echo x
        fi
    done
done | grep -q x && status=1
exit $status
