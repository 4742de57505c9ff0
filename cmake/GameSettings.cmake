# Settings of the build that the game reads as constants (config/GameSettings.h.in).
set(VANTELLE_RESOURCE_KEY "Vt7qK2mZp9LxR4cWn8HdJ3bF6sYg1uEa" CACHE STRING
    "Key of the scrambled resource files: 32 ASCII letters and digits")
set(VANTELLE_APP_ID "VANTELLE2026A" CACHE STRING "Store identifier of the application")
set(VANTELLE_PACKAGE "games.drixa.vantelle" CACHE STRING "Application package name")
set(VANTELLE_STUDIO_HOST "drixa.games" CACHE STRING "The studio's web host")
set(VANTELLE_FEEDBACK_ADDRESS "hello@drixa.games" CACHE STRING "Feedback e-mail address")

string(LENGTH "${VANTELLE_RESOURCE_KEY}" _key_length)
if(NOT _key_length EQUAL 32 OR NOT VANTELLE_RESOURCE_KEY MATCHES "^[A-Za-z0-9]+$")
  message(FATAL_ERROR "VANTELLE_RESOURCE_KEY must be 32 ASCII letters and digits")
endif()

set(VANTELLE_GENERATED_DIR ${CMAKE_BINARY_DIR}/generated)
configure_file(${PROJECT_SOURCE_DIR}/config/GameSettings.h.in
               ${VANTELLE_GENERATED_DIR}/config/GameSettings.h @ONLY)
