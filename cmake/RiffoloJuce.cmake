# JUCE from Debian's juce-modules-source, compiled once into one static library that every
# program, test and benchmark links.
find_package(JUCE 7.0.5 CONFIG REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_check_modules(RIFFOLO_CODECS REQUIRED IMPORTED_TARGET flac vorbis vorbisenc vorbisfile ogg)
find_package(X11 REQUIRED)

add_library(riffolo_juce STATIC)
target_link_libraries(riffolo_juce
  PRIVATE
    juce::juce_core juce::juce_events juce::juce_data_structures juce::juce_graphics
    juce::juce_gui_basics juce::juce_gui_extra juce::juce_audio_basics juce::juce_audio_devices
    juce::juce_audio_formats juce::juce_audio_processors juce::juce_audio_utils juce::juce_dsp
    juce::juce_cryptography
  PUBLIC
    PkgConfig::RIFFOLO_CODECS
    pkgconfig_JUCE_IMG_LINUX_DEPS pkgconfig_JUCE_CURL_LINUX_DEPS
    X11::X11 ${CMAKE_DL_LIBS} pthread)

target_compile_definitions(riffolo_juce PUBLIC
  JUCE_GLOBAL_MODULE_SETTINGS_INCLUDED=1
  JUCE_STANDALONE_APPLICATION=1
  JUCE_MODAL_LOOPS_PERMITTED=1
  JUCE_WEB_BROWSER=0
  JUCE_DISPLAY_SPLASH_SCREEN=0
  JUCE_USE_CURL=1
  JUCE_LOAD_CURL_SYMBOLS_LAZILY=0
  JUCE_JACK=1
  JUCE_ALSA=1
  JUCE_USE_LAME_AUDIO_FORMAT=1
  JUCE_USE_MP3AUDIOFORMAT=1
  JUCE_USE_FLAC=1
  JUCE_USE_OGGVORBIS=1
  JUCE_INCLUDE_FLAC_CODE=0
  JUCE_INCLUDE_OGGVORBIS_CODE=0
  JUCE_INCLUDE_ZLIB_CODE=0
  JUCE_INCLUDE_PNGLIB_CODE=0
  JUCE_INCLUDE_JPEGLIB_CODE=0
  JUCE_USE_XRANDR=1
  JUCE_USE_XINERAMA=1
  JUCE_USE_XCURSOR=1
  JUCE_PLUGINHOST_VST=0
  JUCE_PLUGINHOST_VST3=0
  JUCE_PLUGINHOST_LADSPA=0
  JUCE_PLUGINHOST_LV2=0
  JUCE_PLUGINHOST_AU=0
  JUCE_USE_CDREADER=0
  JUCE_USE_CDBURNER=0)

# Hand the modules' include folders and definitions to everything that links us, as SYSTEM
# includes so JUCE's own headers stay out of our warnings.
target_include_directories(riffolo_juce SYSTEM INTERFACE
  $<TARGET_PROPERTY:riffolo_juce,INCLUDE_DIRECTORIES>)
target_compile_definitions(riffolo_juce INTERFACE
  $<TARGET_PROPERTY:riffolo_juce,COMPILE_DEFINITIONS>)
target_compile_options(riffolo_juce PRIVATE -w)

# The name JACK lists the program's ports under; only the device module reads it, so it stays out
# of the definitions handed on above.
get_target_property(riffolo_juce_devices juce::juce_audio_devices INTERFACE_JUCE_MODULE_PATH)
set_property(SOURCE ${riffolo_juce_devices}/juce_audio_devices/juce_audio_devices.cpp
  APPEND PROPERTY COMPILE_DEFINITIONS JUCE_JACK_CLIENT_NAME="Riffolo")
