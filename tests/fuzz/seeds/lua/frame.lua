function start(song) name = song end
function update(elapsed)
  t = (t or 0) + elapsed
  cameraAngle = math.sin(t) * 10
  camHudAngle = t
  showOnlyStrums = 1
  setActorX(100, "dad")
  tweenCameraZoom(1.2, 0.5, "done")
  local ok = pcall(setActorX, {1, {2, {x = 3}}}, "boyfriend")
end
function beatHit(beat) setHudAngle(beat) end
function stepHit(step) local s = string.rep("ab", step):gsub("a", "c") end
function keyPressed(key) pressed = key .. getProperty("health") end
