# SPDX-License-Identifier: Apache-2.0
# The commands of the README: `make run`, `make test` and `make install`
# (or `make package` for a Debian package).
BUILD      ?= build
ASAN_BUILD ?= build-asan
JOBS       ?= $(shell nproc)
PREFIX     ?= /usr/local

PACKAGES = cmake make g++ pkg-config qt6-base-dev qt6-base-dev-tools libgl-dev \
           libgtest-dev libgmock-dev libbenchmark-dev \
           xvfb xauth x11-utils xdotool imagemagick fonts-wqy-microhei openbox poppler-utils \
           qt6-translations-l10n dpkg-dev desktop-file-utils appstream shared-mime-info \
           dbus at-spi2-core python3-pyatspi \
           groff-base gzip binutils

SUDO = $(shell [ "$$(id -u)" -eq 0 ] || echo sudo)
# Installing needs it only where the user may not write (never for a staging folder).
INSTALL_SUDO = $(shell [ "$$(id -u)" -eq 0 ] || [ -n "$(DESTDIR)" ] || [ -w "$(PREFIX)" ] || echo sudo)

.PHONY: deps build run test test-asan install package clean

deps:
	@missing=""; for p in $(PACKAGES); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q "install ok installed" || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  echo "Installing:$$missing"; \
	  $(SUDO) apt-get update -q && \
	  $(SUDO) env DEBIAN_FRONTEND=noninteractive apt-get install -y -q $$missing; \
	fi

build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release
	cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/app/tessery

# Every test again, the GUI and the desktop session included, with the whole
# program built with AddressSanitizer (LeakSanitizer on) and UBSan. Only the
# third-party libraries' own leaks are suppressed (tests/lsan.supp).
test-asan: deps
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DTESSERY_BOXMODEL_ONLY=OFF -DTESSERY_SANITIZE=ON
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
	  LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
	  ctest --output-on-failure -j $(JOBS)

test: build test-asan
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

# Into PREFIX (DESTDIR for a staging folder); into the running system, the
# desktop's caches learn the new entry, media types and icons at once.
install: build
	$(INSTALL_SUDO) env DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix $(PREFIX)
	-@[ -n "$(DESTDIR)" ] || { $(INSTALL_SUDO) update-desktop-database -q $(PREFIX)/share/applications; \
	  $(INSTALL_SUDO) update-mime-database $(PREFIX)/share/mime; \
	  $(INSTALL_SUDO) gtk-update-icon-cache -q -t $(PREFIX)/share/icons/hicolor; } 2>/dev/null

# $(BUILD)/tessery_VERSION_ARCH.deb, for `apt install ./$(BUILD)/tessery_*.deb`.
package: build
	cd $(BUILD) && cpack -G DEB

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) build-fuzz
