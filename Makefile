# SPDX-License-Identifier: Apache-2.0
# The commands of the README: `make run`, `make test` and `make install`
# (or `make package` for a Debian package; `make uninstall` takes it out again).
BUILD      ?= build
ASAN_BUILD ?= build-asan
# Installing and packaging build apart: Qt alone, with Debian's build flags.
DIST_BUILD ?= build-dist
JOBS       ?= $(shell nproc)
PREFIX     ?= /usr/local

# What building the programs needs, and what only the tests and benchmarks need.
BUILD_PACKAGES = cmake make g++ pkg-config qt6-base-dev qt6-base-dev-tools libgl-dev \
                 dpkg-dev file gzip binutils
TEST_PACKAGES  = python3 libgtest-dev libgmock-dev libbenchmark-dev \
                 xvfb xauth x11-utils xdotool imagemagick fonts-wqy-microhei openbox poppler-utils \
                 qt6-translations-l10n desktop-file-utils appstream shared-mime-info \
                 groff-base lintian debootstrap xdg-utils libglib2.0-bin \
                 dbus at-spi2-core python3-pyatspi

SUDO = $(shell [ "$$(id -u)" -eq 0 ] || echo sudo)
# Installing needs it only where the user may not write (never for a staging folder).
INSTALL_SUDO = $(shell [ "$$(id -u)" -eq 0 ] || [ -n "$(DESTDIR)" ] || [ -w "$(PREFIX)" ] || echo sudo)

.PHONY: deps build-deps test-deps build dist-build run test test-asan install uninstall package clean

# install-missing PACKAGE...: apt-get install those that are not installed yet.
define install-missing
	@missing=""; for p in $(1); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q "install ok installed" || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  echo "Installing:$$missing"; \
	  $(SUDO) apt-get update -q && \
	  $(SUDO) env DEBIAN_FRONTEND=noninteractive apt-get install -y -q $$missing; \
	fi
endef

build-deps:
	$(call install-missing,$(BUILD_PACKAGES))

test-deps:
	$(call install-missing,$(BUILD_PACKAGES) $(TEST_PACKAGES))

deps: test-deps

build: test-deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release
	cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/app/tessery

# Every test again, the GUI and the desktop session included, with the whole
# program built with AddressSanitizer (LeakSanitizer on) and UBSan. Only the
# third-party libraries' own leaks are suppressed (tests/lsan.supp).
test-asan: test-deps
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DTESSERY_BOXMODEL_ONLY=OFF -DTESSERY_SANITIZE=ON
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
	  LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
	  ctest --output-on-failure -j $(JOBS)

test: build test-asan
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

dist-build: build-deps
	bash dist/build.sh $(DIST_BUILD) $(JOBS)

# The desktop's caches of entries, media types and icons below PREFIX, after
# installing into the running system or uninstalling from it.
define refresh-caches
	-@[ -n "$(DESTDIR)" ] || { $(INSTALL_SUDO) update-desktop-database -q $(PREFIX)/share/applications; \
	  $(INSTALL_SUDO) update-mime-database $(PREFIX)/share/mime; \
	  $(INSTALL_SUDO) gtk-update-icon-cache -q -t $(PREFIX)/share/icons/hicolor; } 2>/dev/null
endef

# Into PREFIX (DESTDIR for a staging folder); CMake lists what it put there in
# $(DIST_BUILD)/install_manifest.txt.
install: dist-build
	$(INSTALL_SUDO) env DESTDIR="$(DESTDIR)" cmake --install $(DIST_BUILD) --prefix $(PREFIX)
	$(refresh-caches)

# What the last `make install` put there (the same DESTDIR and PREFIX), and
# our own folders once they are empty.
uninstall:
	@[ -f $(DIST_BUILD)/install_manifest.txt ] || { echo "uninstall: $(DIST_BUILD)/install_manifest.txt: nothing was installed from here" >&2; exit 1; }
	sed "s#^#$(DESTDIR)#" $(DIST_BUILD)/install_manifest.txt | $(INSTALL_SUDO) xargs -r -d '\n' rm -f --
	sed -n 's#^#$(DESTDIR)#; s#/[^/]*$$##p' $(DIST_BUILD)/install_manifest.txt | sort -u | grep '/tessery$$' | \
	  $(INSTALL_SUDO) xargs -r -d '\n' rmdir --ignore-fail-on-non-empty --
	$(refresh-caches)

# $(DIST_BUILD)/tessery_VERSION-REVISION_ARCH.deb, for `apt install ./$(DIST_BUILD)/tessery_*.deb`.
package: dist-build
	cd $(DIST_BUILD) && cpack -G DEB

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(DIST_BUILD) build-fuzz
