# The Debian packages the program needs to build and run, and those the tests need besides.
BUILD_PACKAGES=(cmake ninja-build g++ pkg-config qt6-base-dev qt6-base-dev-tools libgl-dev
  libssl-dev libqt6opengl6-dev libxkbcommon-dev libxcb1-dev fonts-dejavu-core fonts-liberation2
  libsdl2-mixer-dev libcanberra-dev libcanberra-pulse timgm6mb-soundfont sound-theme-freedesktop
  qt6-tools-dev qt6-tools-dev-tools libqt6help6 libqt6sql6-sqlite qt6-wayland)
TEST_PACKAGES=(libgtest-dev libgmock-dev libbenchmark-dev xvfb openbox xdotool x11-utils
  imagemagick poppler-utils xauth desktop-file-utils libglib2.0-bin libreoffice-writer-nogui
  abiword unrtf pandoc cups printer-driver-cups-pdf dosfstools
  xterm libfaketime python3-xdg python3-gi gir1.2-gmenu-3.0 gnome-menus lxmenu-data
  lintian appstream dpkg-dev at-spi2-core python3-pyatspi dbus-daemon kwin-x11
  kwin-style-breeze mutter xfwm4 metacity icewm xwayland weston syncthing x11-xserver-utils)
# The fuzz targets' compiler, with its fuzzer and sanitizer runtimes (only recommended by it).
FUZZ_PACKAGES=(clang libclang-rt-14-dev)
