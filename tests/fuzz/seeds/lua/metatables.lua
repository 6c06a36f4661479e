local t = {}
t.self = t
setmetatable(_G, {__index = function(_, k) return k end})
function update() cameraAngle = t; for i = 1, 10 do coroutine.wrap(function() coroutine.yield(i) end)() end end
