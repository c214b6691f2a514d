<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>AddressInUse</name>
    <message>
        <location filename="../families/all/AddressInUse.cpp" line="+18"/>
        <source>IP地址 %1 已被设备 %2 使用，是否继续？</source>
        <translation>IP address %1 is already used by device %2. Continue?</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
</context>
<context>
    <name>BatchAddressButton</name>
    <message>
        <location filename="../families/all/BatchAddressButton.cpp" line="+17"/>
        <source>批量修改IP...</source>
        <translation>Batch IP</translation>
    </message>
    <message>
        <location line="+70"/>
        <source>请选择需要配置的设备</source>
        <translation>Select the device to configure</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
</context>
<context>
    <name>BatchReaddress</name>
    <message>
        <location filename="../families/all/BatchReaddress.cpp" line="+12"/>
        <source>未生效（设备仍为旧值，可能是用户名或密码错误）</source>
        <translation>Not applied (the device kept its old values; wrong user name or password?)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>设备未响应（可能正在重启，或在其他网段）</source>
        <translation>No answer from the device (restarting, or on another network?)</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>正在确认...</source>
        <translation>Confirming...</translation>
    </message>
</context>
<context>
    <name>CAboutDlg</name>
    <message>
        <location filename="../app/ui/CAboutDlg.cpp" line="+34"/>
        <source>关于 Portico</source>
        <translation>About Portico</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Gantry 2.0 版</source>
        <translation>Gantry version 2.0</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>设置文件：</source>
        <translation>Settings file:</translation>
    </message>
</context>
<context>
    <name>CAllDeviceDlg</name>
    <message>
        <location filename="../families/all/CAllDeviceDlg.cpp" line="+48"/>
        <source>设备名称</source>
        <translation>Device name</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>设备类型</source>
        <translation>Type</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>IP地址</source>
        <translation>IP address</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>HTTP端口</source>
        <translation>HTTP port</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>MAC地址</source>
        <translation>MAC address</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>网关</source>
        <translation>Gateway</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>子网掩码</source>
        <translation>Subnet mask</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>IP冲突:</source>
        <translation>IP conflicts:</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>设备总数：0</source>
        <translation>Device count: 0</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>设备总数:</source>
        <translation>Device count: </translation>
    </message>
    <message>
        <location line="+68"/>
        <location line="+185"/>
        <source>设备配置</source>
        <translation>Setup</translation>
    </message>
    <message>
        <location line="-183"/>
        <source>刷新</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>设备总数：</source>
        <translation>Device count: </translation>
    </message>
    <message>
        <location line="+15"/>
        <location line="+168"/>
        <source>批量修改IP...</source>
        <translation>Batch IP</translation>
    </message>
    <message>
        <location line="-149"/>
        <source>设备类别</source>
        <translation>Device family</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>正在初始化设备列表...</source>
        <translation>Building the device list...</translation>
    </message>
    <message>
        <location line="+54"/>
        <source>正在刷新设备列表...</source>
        <translation>Refreshing the device list...</translation>
    </message>
    <message>
        <location line="+117"/>
        <source>请选择需要配置的设备</source>
        <translation>Select the device to configure</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
</context>
<context>
    <name>CBatchAddressDlg</name>
    <message>
        <location filename="../families/all/CBatchAddressDlg.cpp" line="+35"/>
        <source>设备名称</source>
        <translation>Device name</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>MAC地址</source>
        <translation>MAC address</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>旧IP</source>
        <translation>Old IP</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>新IP</source>
        <translation>New IP</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>状态</source>
        <translation>Status</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>等待</source>
        <translation>Waiting</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>正在修改...</source>
        <translation>Changing...</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>已确认</source>
        <translation>Confirmed</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>失败：</source>
        <translation>Failed: </translation>
    </message>
    <message>
        <location line="+1"/>
        <source>列表中已无此设备</source>
        <translation>Device no longer listed</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>此类设备不支持批量修改</source>
        <translation>This device type has no batch change</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>已跳过（无可用地址）</source>
        <translation>Skipped (no free address)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>已停止（未修改）</source>
        <translation>Stopped (not changed)</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>起始IP地址无效</source>
        <translation>Invalid start IP address</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>子网掩码无效</source>
        <translation>Invalid subnet mask</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>网关无效</source>
        <translation>Invalid gateway</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>网关不在起始IP地址的网段内</source>
        <translation>The gateway is outside the start IP&apos;s network</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>批量修改IP</source>
        <translation>Batch change IP</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>起始IP：</source>
        <translation>Start IP:</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>子网掩码：</source>
        <translation>Subnet mask:</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>网关：</source>
        <translation>Gateway:</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>预览</source>
        <translation>Preview</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>开始</source>
        <translation>Start</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>停止</source>
        <translation>Stop</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message>
        <location line="+164"/>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
</context>
<context>
    <name>CDHDlg</name>
    <message>
        <location filename="../families/dh/CDHDlg.cpp" line="+46"/>
        <source>设备名称</source>
        <translation>Device name</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>IP地址</source>
        <translation>IP address</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>HTTP端口</source>
        <translation>HTTP port</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>MAC地址</source>
        <translation>MAC address</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>网关</source>
        <translation>Gateway</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>子网掩码</source>
        <translation>Subnet mask</translation>
    </message>
    <message>
        <location line="+59"/>
        <source>参数配置</source>
        <translation>Setup</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>搜索</source>
        <translation>Search</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>设备总数:</source>
        <translation>Device count: </translation>
    </message>
    <message>
        <location line="+91"/>
        <source>设备总数：</source>
        <translation>Device count: </translation>
    </message>
    <message>
        <location line="+48"/>
        <source>请选择需要配置的设备</source>
        <translation>Select the device to configure</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
</context>
<context>
    <name>CFuhoDlg</name>
    <message>
        <location filename="../families/smart/CFuhoDlg.cpp" line="+52"/>
        <source>设备名称</source>
        <translation>Device name</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>IP地址</source>
        <translation>IP address</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>HTTP端口</source>
        <translation>HTTP port</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>MAC地址</source>
        <translation>MAC address</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>网关</source>
        <translation>Gateway</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>子网掩码</source>
        <translation>Subnet mask</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>主DNS</source>
        <translation>DNS 1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>副DNS</source>
        <translation>DNS 2</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>RTSP端口</source>
        <translation>RTSP port</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>设备总数：0</source>
        <translation>Device count: 0</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>设备总数:</source>
        <translation>Device count: </translation>
    </message>
    <message>
        <location line="+109"/>
        <source>参数配置</source>
        <translation>Setup</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>搜索</source>
        <translation>Search</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>设备总数：</source>
        <translation>Device count: </translation>
    </message>
    <message>
        <location line="+42"/>
        <source>搜索器启动失败!请不要同时启用多个搜索器!</source>
        <translation>The search could not start! Do not run several searches at once!</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+103"/>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
    <message>
        <location line="-1"/>
        <source>请选择需要配置的设备</source>
        <translation>Select the device to configure</translation>
    </message>
</context>
<context>
    <name>CHxwsDlg</name>
    <message>
        <location filename="../families/dedicated/CHxwsDlg.cpp" line="+54"/>
        <source>设备名称</source>
        <translation>Device name</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>IP地址</source>
        <translation>IP address</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>HTTP端口</source>
        <translation>HTTP port</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>MAC地址</source>
        <translation>MAC address</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>网关</source>
        <translation>Gateway</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>子网掩码</source>
        <translation>Subnet mask</translation>
    </message>
    <message>
        <location line="+53"/>
        <source>设备配置</source>
        <translation>Setup</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>搜索</source>
        <translation>Search</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>设备总数：</source>
        <translation>Device count: </translation>
    </message>
    <message>
        <location line="+141"/>
        <source>设备总数：%1</source>
        <translation>Device count: %1</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>请选择需要配置的设备</source>
        <translation>Select the device to configure</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+46"/>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
    <message>
        <location line="-1"/>
        <source>设备拒绝了配置，请检查用户名和密码</source>
        <translation>The device refused the settings; check the user name and password</translation>
    </message>
</context>
<context>
    <name>CImagiaDlg</name>
    <message>
        <location filename="../families/mpeg4/CImagiaDlg.cpp" line="+42"/>
        <source>设备名称</source>
        <translation>Device name</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>IP地址</source>
        <translation>IP address</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>HTTP端口</source>
        <translation>HTTP port</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>MAC地址</source>
        <translation>MAC address</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>网关</source>
        <translation>Gateway</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>子网掩码</source>
        <translation>Subnet mask</translation>
    </message>
    <message>
        <location line="+51"/>
        <source>参数配置</source>
        <translation>Setup</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>搜索</source>
        <translation>Search</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>设备总数：</source>
        <translation>Device count: </translation>
    </message>
    <message>
        <location line="+108"/>
        <location line="+70"/>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
    <message>
        <location line="-54"/>
        <source>设备总数:%1</source>
        <translation>Device count: %1</translation>
    </message>
    <message>
        <location line="+44"/>
        <source>设备总数：0</source>
        <translation>Device count: 0</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>请选择需要配置的设备</source>
        <translation>Select the device to configure</translation>
    </message>
</context>
<context>
    <name>COnvifDlg</name>
    <message>
        <location filename="../families/onvif/COnvifDlg.cpp" line="+41"/>
        <source>设备名称</source>
        <translation>Device name</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>IP地址</source>
        <translation>IP address</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>HTTP端口</source>
        <translation>HTTP port</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>MAC地址</source>
        <translation>MAC address</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>网关</source>
        <translation>Gateway</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>子网掩码</source>
        <translation>Subnet mask</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>厂商/型号</source>
        <translation>Maker/model</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>固件版本</source>
        <translation>Firmware</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>需要密码</source>
        <translation>Password needed</translation>
    </message>
    <message>
        <location line="+77"/>
        <source>参数配置</source>
        <translation>Setup</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>搜索</source>
        <translation>Search</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+209"/>
        <source>设备总数：</source>
        <translation>Device count: </translation>
    </message>
    <message>
        <location line="+29"/>
        <source>请选择需要配置的设备</source>
        <translation>Select the device to configure</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
</context>
<context>
    <name>CPageAllDevice</name>
    <message>
        <location filename="../app/ui/CPageAllDevice.cpp" line="+36"/>
        <source>刷新时间设置：</source>
        <translation>Refresh time:</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>秒</source>
        <translation>s</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>立即生效</source>
        <translation>Apply</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>刷新时间不能为空!</source>
        <translation>The refresh time must not be empty!</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>刷新时间必须大于3秒，小于10秒</source>
        <translation>The refresh time must be more than 3 and less than 10 seconds</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>刷新时间已设置!</source>
        <translation>Refresh time set!</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
</context>
<context>
    <name>CPasswordsDlg</name>
    <message>
        <location filename="../app/ui/CPasswordsDlg.cpp" line="+31"/>
        <source>智慧型设备密码：</source>
        <translation>Smart device password:</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>专用型设备密码：</source>
        <translation>Dedicated device password:</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>大华设备用户名：</source>
        <translation>DH device user name:</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>大华设备密码：</source>
        <translation>DH device password:</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>ONVIF用户名：</source>
        <translation>ONVIF user name:</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>ONVIF密码：</source>
        <translation>ONVIF password:</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>无法连接系统的密码存储，密码不能长期保存。可以只在本次运行中把密码保存在内存里。</source>
        <translation>The system&apos;s password store is unreachable, so passwords cannot be saved. They can be kept in memory for this run only.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>密码只保存在本次运行的内存中，程序退出后即丢失。</source>
        <translation>The passwords are kept in memory for this run only and are lost when the program exits.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>仅在本次运行中保存（内存）</source>
        <translation>Keep for this run only (in memory)</translation>
    </message>
    <message>
        <location line="+29"/>
        <source>默认密码</source>
        <translation>Default passwords</translation>
    </message>
    <message>
        <location line="+27"/>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>密码保存失败!</source>
        <translation>Could not save the passwords!</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
</context>
<context>
    <name>CPorticoApp</name>
    <message>
        <location filename="../app/CPorticoApp.cpp" line="+46"/>
        <source>初始化配置错误!</source>
        <translation>Could not initialise the settings!</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>错误</source>
        <translation>Error</translation>
    </message>
</context>
<context>
    <name>CPorticoDlg</name>
    <message>
        <location filename="../app/ui/CPorticoDlg.cpp" line="+140"/>
        <source>关于 Portico(&amp;A)...</source>
        <translation>&amp;About Portico...</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>默认密码(&amp;P)...</source>
        <translation>Default &amp;passwords...</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>按IP搜索(&amp;I)...</source>
        <translation>Search by &amp;IP...</translation>
    </message>
</context>
<context>
    <name>CSearchAddressesDlg</name>
    <message>
        <location filename="../app/ui/CSearchAddressesDlg.cpp" line="+18"/>
        <source>可输入单个IP、IP范围或网段，例如 192.168.1.20、192.168.1.1-192.168.1.254 或 192.168.4.0/22，最多1024个地址。</source>
        <translation>Enter one IP, an IP range or a network, e.g. 192.168.1.20, 192.168.1.1-192.168.1.254 or 192.168.4.0/22; at most 1024 addresses.</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>起始IP不能大于结束IP!</source>
        <translation>The start IP must not be above the end IP!</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>地址太多，一次最多搜索1024个地址（/22）!</source>
        <translation>Too many addresses: at most 1024 (/22) per search!</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>只能搜索单播地址!</source>
        <translation>Only unicast addresses can be searched!</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>请输入正确的IP地址、IP范围或网段!</source>
        <translation>Enter a valid IP address, IP range or network!</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>按IP搜索</source>
        <translation>Search by IP</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>IP地址：</source>
        <translation>IP address:</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
</context>
<context>
    <name>CSetDh</name>
    <message>
        <location filename="../families/dh/CSetDh.cpp" line="+48"/>
        <source>设备名称</source>
        <translation>Device name</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>mac地址</source>
        <translation>MAC address</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>http端口号</source>
        <translation>HTTP port</translation>
    </message>
    <message>
        <location line="+0"/>
        <location line="+42"/>
        <source>IP地址</source>
        <translation>IP address</translation>
    </message>
    <message>
        <location line="-31"/>
        <source>大华设备</source>
        <translation>DH devices</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>旧的</source>
        <translation>Current</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>新的</source>
        <translation>New</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location line="+63"/>
        <source>IP地址已修改！</source>
        <translation>IP address changed!</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
</context>
<context>
    <name>CSetFuhoDlg</name>
    <message>
        <location filename="../families/smart/CSetFuhoDlg.cpp" line="+70"/>
        <source>设备名称：</source>
        <translation>Device name:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>IP地址：</source>
        <translation>IP address:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>HTTP端口：</source>
        <translation>HTTP port:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>MAC地址：</source>
        <translation>MAC address:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>网关：</source>
        <translation>Gateway:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>子网掩码：</source>
        <translation>Subnet mask:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>主DNS：</source>
        <translation>DNS 1:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>副DNS：</source>
        <translation>DNS 2:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>RTSP端口：</source>
        <translation>RTSP port:</translation>
    </message>
    <message>
        <location line="+78"/>
        <source>智慧型设备配置</source>
        <translation>Smart device settings</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>旧数据</source>
        <translation>Current</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>新数据</source>
        <translation>New</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>验证信息</source>
        <translation>Login</translation>
    </message>
    <message>
        <location line="+27"/>
        <source>用户名：</source>
        <translation>User name:</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>密码：</source>
        <translation>Password:</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>更新</source>
        <translation>Update</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>恢复默认</source>
        <translation>Defaults</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>重启</source>
        <translation>Restart</translation>
    </message>
    <message>
        <location line="+111"/>
        <source>参数已保存！</source>
        <translation>Settings saved!</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
</context>
<context>
    <name>CSetHxwsDlg</name>
    <message>
        <location filename="../families/dedicated/CSetHxwsDlg.cpp" line="+53"/>
        <source>设备名称：</source>
        <translation>Device name:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>MAC地址：</source>
        <translation>MAC address:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>HTTP端口：</source>
        <translation>HTTP port:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>IP地址：</source>
        <translation>IP address:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>网关：</source>
        <translation>Gateway:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>子网掩码：</source>
        <translation>Subnet mask:</translation>
    </message>
    <message>
        <location line="+55"/>
        <source>专业型设备配置</source>
        <translation>Dedicated device settings</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>旧数据</source>
        <translation>Current</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>新数据</source>
        <translation>New</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>验证信息</source>
        <translation>Login</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>用户名：</source>
        <translation>User name:</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>密码：</source>
        <translation>Password:</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location line="+112"/>
        <source>参数未更改</source>
        <translation>Settings unchanged</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>参数已保存</source>
        <translation>Settings saved</translation>
    </message>
    <message>
        <location line="+30"/>
        <source>新名字为空</source>
        <translation>The new name is empty</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
</context>
<context>
    <name>CSetImagiaDlg</name>
    <message>
        <location filename="../families/mpeg4/CSetImagiaDlg.cpp" line="+65"/>
        <source>设备名称：</source>
        <translation>Device name:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>MAC地址：</source>
        <translation>MAC address:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>HTTP端口：</source>
        <translation>HTTP port:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>IP地址：</source>
        <translation>IP address:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>网关：</source>
        <translation>Gateway:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>子网掩码：</source>
        <translation>Subnet mask:</translation>
    </message>
    <message>
        <location line="+89"/>
        <source>MPEG4设备配置</source>
        <translation>MPEG4 device settings</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>旧数据</source>
        <translation>Current</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>新数据</source>
        <translation>New</translation>
    </message>
    <message>
        <location line="+35"/>
        <source>验证信息</source>
        <translation>Login</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>用户名：</source>
        <translation>User name:</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>密码：</source>
        <translation>Password:</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>更改名称</source>
        <translation>Rename</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>更改MAC</source>
        <translation>Change MAC</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>更改端口</source>
        <translation>Change port</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>更改IP</source>
        <translation>Change IP</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>恢复默认</source>
        <translation>Defaults</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location line="+99"/>
        <source>新名字为空</source>
        <translation>The new name is empty</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>名字未更改</source>
        <translation>Name unchanged</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>新名字过长</source>
        <translation>The new name is too long</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>已设置新名称,摄像头开始重启，请稍等！</source>
        <translation>New name set; the camera is restarting, please wait!</translation>
    </message>
    <message>
        <location line="+20"/>
        <source> MAC地址未更改</source>
        <translation> MAC address unchanged</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>已设置新的MAC地址,摄像头开始重启，请稍等！</source>
        <translation>New MAC address set; the camera is restarting, please wait!</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>端口未更改</source>
        <translation>Port unchanged</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>新端口已设置,摄像头开始重启，请稍等！</source>
        <translation>New port set; the camera is restarting, please wait!</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>IP未更改</source>
        <translation>IP unchanged</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>已设置新IP，摄像头开始重启，请稍等！</source>
        <translation>New IP set; the camera is restarting, please wait!</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>已将设备恢复默认设置！</source>
        <translation>The device was reset to its defaults!</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>请求过长，未发送！</source>
        <translation>The request is too long and was not sent!</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>请求发送失败！</source>
        <translation>The request could not be sent!</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
</context>
<context>
    <name>CSetOnvifDlg</name>
    <message>
        <location filename="../families/onvif/CSetOnvifDlg.cpp" line="+61"/>
        <source>IP地址</source>
        <translation>IP address</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>前缀长度</source>
        <translation>Prefix length</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>网关</source>
        <translation>Gateway</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>主机名</source>
        <translation>Host name</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>HTTP端口</source>
        <translation>HTTP port</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>用户名</source>
        <translation>User name</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>密码</source>
        <translation>Password</translation>
    </message>
    <message>
        <location line="+33"/>
        <source>ONVIF设备</source>
        <translation>ONVIF devices</translation>
    </message>
    <message>
        <location line="+33"/>
        <source>重启设备</source>
        <translation>Restart</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>恢复出厂设置</source>
        <translation>Factory reset</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location line="+58"/>
        <location line="+90"/>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
    <message>
        <location line="-78"/>
        <source>请输入有效的IP地址</source>
        <translation>Enter a valid IP address</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>请输入有效的前缀长度（1-32）</source>
        <translation>Enter a valid prefix length (1-32)</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>请先输入正确的用户名和密码</source>
        <translation>Enter the right user name and password first</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>请输入有效的网关</source>
        <translation>Enter a valid gateway</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>请输入有效的DNS</source>
        <translation>Enter a valid DNS</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>主机名无效</source>
        <translation>Invalid host name</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>请输入有效的端口号（1-65535）</source>
        <translation>Enter a valid port (1-65535)</translation>
    </message>
    <message>
        <location line="+37"/>
        <source>确定要重启设备吗？</source>
        <translation>Restart the device?</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>确定要恢复出厂设置吗？（网络设置保留）</source>
        <translation>Reset the device to factory settings? (The network settings are kept.)</translation>
    </message>
</context>
<context>
    <name>ChangeVerification</name>
    <message>
        <location filename="../app/ChangeVerification.cpp" line="+176"/>
        <source>正在确认...</source>
        <translation>Confirming...</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>已确认</source>
        <translation>Confirmed</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>未生效（设备仍为旧值，可能是用户名或密码错误）</source>
        <translation>Not applied (the device kept its old values; wrong user name or password?)</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>设备未响应（可能正在重启，或在其他网段）</source>
        <translation>No answer from the device (restarting, or on another network?)</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>设备 </source>
        <translation>Device </translation>
    </message>
</context>
<context>
    <name>DeviceWebPage</name>
    <message>
        <location filename="../app/ui/DeviceWebPage.cpp" line="+20"/>
        <source>无法启动浏览器，设备地址已复制到剪贴板：
</source>
        <translation>Could not start a browser; the device address was copied to the clipboard:
</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>设备地址无效，无法打开：
</source>
        <translation>The device address is invalid and cannot be opened:
</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
</context>
<context>
    <name>ImagiaReaddress</name>
    <message>
        <location filename="../families/mpeg4/ImagiaReaddress.cpp" line="+33"/>
        <source>请求发送失败</source>
        <translation>The request could not be sent</translation>
    </message>
</context>
<context>
    <name>ImagiaReceiver</name>
    <message>
        <location filename="../families/mpeg4/ImagiaReceiver.cpp" line="+83"/>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
</context>
<context>
    <name>ListPageTools</name>
    <message>
        <location filename="../app/ui/ListPageTools.cpp" line="+28"/>
        <source>设备列表.csv</source>
        <translation>devices.csv</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>导出</source>
        <translation>Export</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>CSV 文件 (*.csv)</source>
        <translation>CSV files (*.csv)</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>导出...</source>
        <translation>Export</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>筛选</source>
        <translation>Filter</translation>
    </message>
    <message>
        <location line="+115"/>
        <source>无法写入文件：</source>
        <translation>Cannot write the file: </translation>
    </message>
    <message>
        <location line="+2"/>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
    <message>
        <location line="+77"/>
        <source>显示:%1</source>
        <translation>Shown: %1</translation>
    </message>
</context>
<context>
    <name>OnvifRegistration</name>
    <message>
        <location filename="../families/onvif/OnvifRegistration.cpp" line="+44"/>
        <source>需要密码</source>
        <translation>Password needed</translation>
    </message>
</context>
<context>
    <name>OnvifSession</name>
    <message>
        <location filename="../families/onvif/OnvifSession.cpp" line="+16"/>
        <source>无法打开ONVIF设备搜索的网络端口</source>
        <translation>Cannot open the network ports of the ONVIF device search</translation>
    </message>
</context>
<context>
    <name>PageTable</name>
    <message>
        <location filename="../families/all/AllDevicesRegistration.cpp" line="+10"/>
        <source>所有设备</source>
        <translation>All devices</translation>
    </message>
    <message>
        <location filename="../families/mpeg4/ImagiaRegistration.cpp" line="+44"/>
        <source>MPEG4设备</source>
        <translation>MPEG4 devices</translation>
    </message>
    <message>
        <location filename="../families/smart/FuhoRegistration.cpp" line="+40"/>
        <source>智慧型设备</source>
        <translation>Smart devices</translation>
    </message>
    <message>
        <location filename="../families/dedicated/HxwsRegistration.cpp" line="+41"/>
        <source>专用型设备</source>
        <translation>Dedicated devices</translation>
    </message>
    <message>
        <location filename="../families/dh/DhRegistration.cpp" line="+38"/>
        <source>大华设备</source>
        <translation>DH devices</translation>
    </message>
    <message>
        <location filename="../families/onvif/OnvifRegistration.cpp" line="+23"/>
        <source>ONVIF设备</source>
        <translation>ONVIF devices</translation>
    </message>
</context>
<context>
    <name>SkinMessageBox</name>
    <message>
        <location filename="../platform/skin/SkinMessageBox.cpp" line="+57"/>
        <source>是</source>
        <translation>Yes</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>否</source>
        <translation>No</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>确定</source>
        <translation>OK</translation>
    </message>
</context>
</TS>
