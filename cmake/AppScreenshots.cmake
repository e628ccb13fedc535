# Screenshots of the game for the browser build's install prompt (the manifest's
# "screenshots"): the menu and the first tutorial board, drawn by the headless desktop game
# with a fresh profile.
set(app_shots ${CMAKE_BINARY_DIR}/app_icons)
set(app_shots_script ${CMAKE_BINARY_DIR}/app_shots.txt)
file(WRITE ${app_shots_script}
  "at 0.6 screenshot ${app_shots}/screenshot-menu.png\n"
  "at 0.7 click MenuPanel/OnStart\n"
  "at 2.6 screenshot ${app_shots}/screenshot-game.png\n"
  "at 2.7 quit\n")
add_custom_command(
  OUTPUT ${app_shots}/screenshot-menu.png ${app_shots}/screenshot-game.png
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${app_shots}/profile
  COMMAND ${CMAKE_COMMAND} -E make_directory ${app_shots}/profile
  COMMAND hexdots --headless --no-splash --ads nofill --seed 7 --clock 2026-06-01T12:00:00
    --data-dir ${app_shots}/profile --script ${app_shots_script}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${app_shots}/profile
  DEPENDS hexdots ${app_shots_script}
  COMMENT "Drawing the install prompt's screenshots"
  VERBATIM)
add_custom_target(hexdots_app_screenshots ALL DEPENDS ${app_shots}/screenshot-menu.png
  ${app_shots}/screenshot-game.png)
